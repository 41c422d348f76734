/*
 * Supplies the seed, the round count and the byte damage for random tests, and keeps the input
 * under trial in a file that outlives a crash.
 */
#include "Chance.h"

#include <support/Sandbox.h>

#include <iostream>

namespace journeys {

int Chance::Rounds(int usual)
{
    const int wanted = qEnvironmentVariableIntValue("VESK_ROUNDS");
    return wanted > 0 ? wanted : usual;
}

unsigned Chance::Seed()
{
    // Initialised once, so a seed drawn at random is the same for each Chance in the process. An
    // unreadable VESK_SEED is reported as a failure and replaced by a random one.
    static const unsigned seed = [] {
        const QByteArray given = qgetenv("VESK_SEED");
        bool valid = false;
        const unsigned wanted = given.toUInt(&valid);
        if (!given.isEmpty() && !valid)
            ADD_FAILURE() << "VESK_SEED is no seed: " << given.toStdString();
        const unsigned chosen = valid ? wanted : std::random_device()();
        std::cout << "The seed is " << chosen << "; VESK_SEED=" << chosen << " repeats this run" << std::endl;
        return chosen;
    }();
    return seed;
}

void Chance::Damage(QByteArray& bytes, const QByteArrayList& tokens)
{
    // May equal the size; there a replacement appends, and the bit flip reads QByteArray's
    // terminating zero.
    const int at = Below(bytes.size() + 1);
    const int length = 1 + Below(16);
    const QByteArray token = Among(tokens);
    switch (Below(10)) {
    case 0:
        bytes.remove(at, OneIn(8) ? bytes.size() : length);
        break;
    case 1:
        bytes.insert(at, OneIn(2) ? token : bytes.mid(at, length));
        break;
    case 2:
        bytes.replace(at, length, bytes.mid(Below(bytes.size() + 1), length));
        break;
    case 3:
    case 4:
    case 5:
        bytes.replace(at, 1, QByteArray(1, static_cast<char>(bytes.constData()[at] ^ (1 << Below(8)))));
        break;
    default:
        bytes.replace(at, token.size(), token);
    }
}

LastInput::LastInput()
    : m_file(support::Sandbox::Path("last-input"))
{
    // Unbuffered, so the bytes are with the system before the input is tried.
    m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    std::cout << "After a crash, the input is in " << m_file.fileName().toStdString() << std::endl;
}

void LastInput::Keep(const QByteArray& input)
{
    m_file.seek(0);
    m_file.write(input);
    // Cuts off the rest of a longer earlier input.
    m_file.resize(input.size());
}

} // namespace journeys
