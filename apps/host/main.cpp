/*
 * Starts the host window with the add-in and carries out what the command line asks for. Options
 * are parsed and the home is chosen before the add-in is loaded; the requested work waits until
 * the event loop runs. The exit status is a failure when the home's name is refused, the add-in
 * does not load or a journal cannot be replayed.
 */
#include <host/Application.h>
#include <host/Commands/HostCommand.h>
#include <host/Window/MainWindow.h>
#include <os/Paths.h>
#include <tund/JournalUtils.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QFile>
#include <QTimer>

namespace {

const QCommandLineOption As("as", "Use a home of its own, beside the default one.", "name");
const QCommandLineOption Open("open",
                              "Log in and open a work unit by a jump link: "
                              "vesk://open?accessToken=TOKEN&datasetId=ID&dsVersion=N",
                              "link");
const QCommandLineOption Replay("replay", "Replay a journal from the logs folder of a home.", "journal");
const QCommandLineOption Quit("quit", "Close the window when the other arguments have been carried out.");

int Fail(const QString& message)
{
    qCritical().noquote() << message;
    return EXIT_FAILURE;
}

// Login comes first, either through the link or automatically, then the local files in the order
// given, then the journal, which thus replays on top of whatever was opened. Only the replay
// affects the status returned.
int CarryOut(const QCommandLineParser& arguments, host::Application& application)
{
    if (arguments.isSet(Open))
        host::RunCommand(L"openDatasetWithLogin", {{L"arguments", arguments.value(Open).toStdWString()}});
    else
        application.LogInAutomatically();

    for (const QString& file : arguments.positionalArguments())
        host::RunCommand(L"joOpenProjectCmd", {{L"filepath", file.toStdWString()}});

    if (arguments.isSet(Replay) && !tund::JournalUtils::Replay(arguments.value(Replay).toStdWString()))
        return Fail("Cannot replay " + arguments.value(Replay));
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    host::Application::PrepareEnvironment();
    const QApplication qt(argc, argv);

    QCommandLineParser arguments;
    arguments.setApplicationDescription("The host window, with the collaboration add-in loaded.");
    arguments.addHelpOption();
    arguments.addOptions({As, Open, Replay, Quit});
    arguments.addPositionalArgument("files", "Local .vesk documents to open.", "[files...]");
    // Ends the process by itself after --help or an unknown option, so the code below sees only
    // arguments that were parsed.
    arguments.process(qt);

    if (arguments.isSet(As)) {
        if (!os::IsPlainFileName(arguments.value(As)))
            return Fail("--as needs a plain name");
        // Set before the library is loaded, so that the add-in finds the chosen home from its
        // start. With the home /data/vesk, the option --as two gives /data/vesk-two.
        qputenv("VESK_HOME", QFile::encodeName(os::HomeDirectory() + '-' + arguments.value(As)));
    }

    // Declared before the application, so it is destroyed after it and the entry points stay valid
    // for the application's whole life.
    const host::AddinLibrary addin;
    if (!addin.IsLoaded())
        return Fail("Cannot load the add-in " + host::AddinLibrary::DefaultPath());
    host::Application application(addin.GetEntryPoints());

    int status = EXIT_SUCCESS;
    // A timer of zero fires once exec() is processing events, so commands run with a live event
    // loop. The captured references hold because exec() returns before these locals go out of
    // scope.
    QTimer::singleShot(0, [&] {
        status = CarryOut(arguments, application);
        if (arguments.isSet(Quit))
            application.GetWindow().close();
    });
    QApplication::exec();
    return status;
}
