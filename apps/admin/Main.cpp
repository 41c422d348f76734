/*
 * Runs one vesk-admin command. main finds it by its exact name, and Run parses the options that
 * the command declares, calls it and turns the outcome into an exit code: EXIT_SUCCESS,
 * EXIT_FAILURE for an admin::Error, or UsageError for a wrong command line.
 */
#include "Commands.h"

#include <os/Process.h>
#include <rox/Admin.h>

#include <QCoreApplication>

#include <iostream>

namespace {

constexpr int UsageError = 2;

std::string UsageOf(const Command& command)
{
    QStringList words = QStringList(command.name) + command.parameters;
    for (const QString& option : command.options)
        words << "[--" + option + ']';
    return words.join(' ').toStdString();
}

void PrintHelp(std::ostream& out)
{
    out << "Usage: vesk-admin COMMAND ...\nWorks on the store that VESK_STORE names, or on the default one.\n\n";
    for (const Command& command : Commands())
        out << "  " << UsageOf(command) << "\n      " << command.description.toStdString() << '\n';
}

int Run(const Command& command, const QStringList& commandLine)
{
    QCommandLineParser parser;
    // "x1 METRES" is split into the option x1 and the value name METRES. A lone word leaves the
    // value name empty, which makes the option a switch.
    for (const QString& option : command.options)
        parser.addOption({option.section(' ', 0, 0), {}, option.section(' ', 1)});
    // The command's name is itself a positional argument, hence the 1: two parameters need three
    // arguments.
    if (!parser.parse(commandLine) || parser.positionalArguments().size() != command.parameters.size() + 1) {
        std::cerr << "Usage: vesk-admin " << UsageOf(command) << '\n';
        return UsageError;
    }
    try {
        command.run(Arguments(parser));
        return EXIT_SUCCESS;
    } catch (const rox::admin::Error& error) {
        std::cerr << "vesk-admin: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace

int main(int argc, char** argv)
{
    os::LetWritesPastTheFileSizeLimitFail();
    const QCoreApplication application(argc, argv);
    const QString name = application.arguments().value(1);
    for (const Command& command : Commands()) {
        if (command.name == name)
            return Run(command, application.arguments());
    }
    // Help that was asked for is a success on standard output; a missing or unknown command prints
    // the same text as an error.
    const bool asked = name == "--help";
    PrintHelp(asked ? std::cout : std::cerr);
    return asked ? EXIT_SUCCESS : UsageError;
}
