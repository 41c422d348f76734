#pragma once

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace journeys {

/// The random choices of a test. Each run draws a seed of its own, so that runs go different ways; VESK_SEED
/// names the seed of a run to repeat. A failure shows the seed.
class Chance
{
public:
    /// VESK_ROUNDS asks for a longer run than the usual one.
    static int Rounds(int usual);

    /// One for the whole process, so that all choices of a run follow from it.
    static unsigned Seed();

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
    testing::ScopedTrace m_trace{__FILE__, __LINE__,
                                 testing::Message() << "VESK_SEED=" << Seed() << " repeats this run"};
    std::mt19937 m_engine{Seed()};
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
