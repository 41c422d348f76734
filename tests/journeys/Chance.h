#pragma once

#include <QByteArray>
#include <QFile>

#include <iterator>
#include <random>

namespace journeys {

/// The random choices of a test. They are the same in each run, unless VESK_SEED names another seed.
class Chance
{
public:
    /// VESK_ROUNDS asks for a longer run than the usual one.
    static int Rounds(int usual);

    int Below(int limit) { return static_cast<int>(m_engine() % static_cast<unsigned>(limit)); }
    bool OneIn(int cases) { return Below(cases) == 0; }

    template <class Container>
    auto Among(const Container& choices)
    {
        return *std::next(std::begin(choices), Below(static_cast<int>(std::size(choices))));
    }

    /// Changes, drops or repeats a few bytes, or writes one of the tokens over them or between them.
    void Damage(QByteArray& bytes, const QByteArrayList& tokens);

private:
    std::mt19937 m_engine{static_cast<unsigned>(qEnvironmentVariableIntValue("VESK_SEED"))};
};

/// Keeps the input that is being tried in the sandbox, which a crash leaves behind.
class LastInput
{
public:
    LastInput();
    void Keep(const QByteArray& input);

private:
    QFile m_file;
};

} // namespace journeys
