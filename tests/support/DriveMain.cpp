// vesk-drive: the host without a person. It reads one JSON object a line and answers each with one
// line, until its input ends. The verbs are listed in Help, which --help prints.

#include "Demo.h"
#include "Models.h"
#include "Page.h"
#include "Prompts.h"
#include "RealPage.h"
#include "Record.h"
#include "Running.h"
#include "Sandbox.h"
#include "SmallDisk.h"
#include "Widgets.h"

#include <host/Application.h>
#include <host/Window/MainWindow.h>
#include <os/DiskSpace.h>
#include <os/Paths.h>
#include <rox/Faults.h>
#include <tund/Canvas.h>
#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <yel/ILevel.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <iostream>
#include <thread>
#include <unistd.h>

namespace {

const QJsonObject Done{{"done", true}};

// Nothing ties this text to the table in Driver::Answer, so a change of a verb has to be made in
// both.
constexpr char Help[] = R"(Usage: vesk-drive [--demo]

Runs the host and the add-in without a person. Each line of the input is one JSON object, and each is
answered with one line: what the verb gives, or "error", and the "events" since the last line. With
--demo, the drive works in a sandbox of its own on a copy of the demo store, logged in as designer1.

  {"login": NAME, "password": TEXT}     logs in without the dialog
  {"page": REQUEST}                     sends a request of the page, and gives its "reply"
  {"command": ID, "parameters": {}}     runs a command
  {"commands": true}                    gives the "ids" of the commands
  {"answer": {"title": TEXT, "fields": {NAME: TEXT}, "button": TEXT}}
                                        answers the next prompt with that title or text: types into its
                                        fields, by object name, and presses the button; with "choose":
                                        PATH, accepts a file dialog with the path; with "together":
                                        {"folder": PATH, "count": N}, presses only once N drives have it up;
                                        with "optional": true, a prompt that never comes is no problem
  {"wait": "jobs"}                      waits until no job is queued or running
  {"network": false}                    unticks 连接网络 in the status bar, and true ticks it; with
                                        "afterMs": N, that happens N ms later, while later lines are
                                        answered, unless the input has ended by then
  {"cut": OPERATION, "passing": N}      cuts the network, for good, at the call of that operation of the
                                        client's that follows the next N of them
  {"pauseAfter": OPERATION, "passing": N, "mark": PATH}
                                        at the first call of the client's after N + 1 calls of that
                                        operation began, writes the file and waits there while it is there
  {"addComponent": NAME}                adds a component to the current document
  {"addLevel": NAME, "elevation": N}    adds a level with its plan view
  {"elements": true}                    gives the "names" of the document's elements
  {"view": true}                        gives the "name" of the shown view and the elements "marked"
  {"select": NAME}                      selects the element of that name
  {"menu": ID}                          picks that command from the menus; after 文件 › 退出 has closed the
                                        window, the drive ends, as the host does, and reads no more lines
  {"submenu": TITLE, "item": TEXT}      picks the first entry that begins with the text from the submenu of
                                        that title, such as 找回的副本, as it is filled when it opens
  {"click": SELECTOR}                   clicks in the real page
  {"type": SELECTOR, "text": TEXT}      types into the real page
  {"shows": SELECTOR, "text": TEXT}     waits until the real page shows that

The events are the prompts, pushes, notices, notifications and warnings, and "problem" for what went
wrong meanwhile. A prompt that was to be answered and did not come is a problem when the input ends;
then, and on any problem left, the drive exits with 1.
)";

// For conditions a request must meet: AnswerLine catches the exception and sends its text as
// "error", so the drive goes on with the next line.
void Require(bool condition, const char* otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise);
}

tund::IDocument& CurrentDocument()
{
    tund::IDocument* document = tund::IDocumentManager::Get()->GetCurrentDocument();
    Require(document, "no document is open");
    return *document;
}

// JSON has one number type, so the value decides: 3 becomes an int, while 3000000000 does not fit,
// makes toInt give 0, differs from it and becomes a 64-bit integer. What is neither a boolean nor
// a number is taken as text, and null as empty text.
tund::CommandParameterValue ToParameter(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (!value.isDouble())
        return value.toString().toStdWString();
    if (value.toDouble() == value.toInt())
        return value.toInt();
    return static_cast<std::int64_t>(value.toVariant().toLongLong());
}

// Carries out the requests and gathers what happened meanwhile. AnswerLine is the way in: it has a
// handler picked by verb, turns exceptions into errors and adds the events. Handlers that act
// later, such as an expected prompt, have no answer of their own left by then and report through
// m_problems.
class Driver
{
public:
    QJsonObject LogIn(const QJsonObject& request)
    {
        Require(support::LogIn(request["login"].toString(), request["password"].toString()), "the login was refused");
        return Done;
    }

    /// What is left to report when the input has ended: the prompts that were to be answered and never
    /// came. Empty when all went as told.
    QJsonArray Finish()
    {
        // Verify reports through the callback that appends to m_problems, so it must run before
        // the list is taken.
        m_prompts.Verify();
        QJsonArray problems;
        for (const QString& problem : std::exchange(m_problems, {}))
            problems.append(QJsonObject{{"problem", problem}});
        return problems;
    }

    QByteArray AnswerLine(const QByteArray& line)
    {
        m_page.Connect();
        QJsonObject answer;
        try {
            answer = Answer(QJsonDocument::fromJson(line).object());
        } catch (const std::exception& error) {
            answer = {{"error", error.what()}};
        }
        // Taken after the request, failed or not, so its own prompts and warnings travel with its
        // answer.
        answer["events"] = TakeEvents();
        return QJsonDocument(answer).toJson(QJsonDocument::Compact);
    }

private:
    QJsonObject Answer(const QJsonObject& request)
    {
        // The order matters for a line with two of these keys: the first entry of the table wins,
        // not the first key of the line. {"login": "a", "page": "b"} logs in and sends nothing.
        const std::pair<const char*, QJsonObject (Driver::*)(const QJsonObject&)> verbs[] = {
            {"login", &Driver::LogIn},
            {"page", &Driver::SendPageRequest},
            {"command", &Driver::RunCommand},
            {"commands", &Driver::ListCommands},
            {"answer", &Driver::ExpectPrompt},
            {"wait", &Driver::WaitForJobs},
            {"addComponent", &Driver::AddComponent},
            {"addLevel", &Driver::AddLevel},
            {"elements", &Driver::ListElements},
            {"view", &Driver::DescribeView},
            {"select", &Driver::Select},
            {"menu", &Driver::PickFromMenu},
            {"submenu", &Driver::PickFromSubmenu},
            {"click", &Driver::ClickInPage},
            {"type", &Driver::TypeInPage},
            {"shows", &Driver::WaitForPage},
            {"network", &Driver::SwitchNetwork},
            {"cut", &Driver::CutAtCall},
            {"pauseAfter", &Driver::PauseAfterCall},
        };
        for (const auto& [verb, handler] : verbs) {
            if (request.contains(verb))
                return (this->*handler)(request);
        }
        throw std::runtime_error("the line is no JSON object with a known verb");
    }

    QJsonObject SendPageRequest(const QJsonObject& request)
    {
        return {{"reply", QString::fromStdString(m_page.Request(request["page"].toString().toStdString()))}};
    }

    QJsonObject RunCommand(const QJsonObject& request)
    {
        tund::CommandParameters parameters;
        const QJsonObject given = request["parameters"].toObject();
        for (auto parameter = given.begin(); parameter != given.end(); ++parameter)
            parameters[parameter.key().toStdWString()] = ToParameter(parameter.value());
        Require(tund::ICommandManager::Get()->SendCommand(request["command"].toString().toStdWString(), parameters),
                "there is no such command");
        return Done;
    }

    QJsonObject ListCommands(const QJsonObject&)
    {
        QJsonArray ids;
        for (const std::wstring& id : tund::ICommandManager::Get()->GetCommandIds())
            ids.append(QString::fromStdWString(id));
        return {{"ids", ids}};
    }

    /// With "together": {"folder": path, "count": n}, the button is pressed only once n drives have the
    /// prompt up, each marking that in the folder.
    QJsonObject ExpectPrompt(const QJsonObject& request)
    {
        const QJsonObject answer = request["answer"].toObject();
        // Nothing is answered yet: this just queues what to do when the prompt comes, so the line
        // has to precede the one that raises the prompt.
        support::Prompts::Expectation& expectation = m_prompts.Expect(answer["title"].toString());
        if (answer["optional"].toBool())
            expectation.IfItComes();
        if (answer.contains("choose")) {
            expectation.Choose(answer["choose"].toString());
            return Done;
        }
        // Runs after this call has returned, hence the copy of the answer. By then this request
        // has been answered, so failures go to m_problems and appear among the events of a later
        // line.
        expectation.Do([this, answer](QWidget& window) {
            const QJsonObject fields = answer["fields"].toObject();
            for (const QString& name : fields.keys()) {
                if (!support::Enter(window, name, fields[name].toString()))
                    m_problems.append("The prompt takes no such value for " + name);
            }
            // After the fields and before the button, so that the drives press at nearly the same
            // moment with everything filled in.
            if (answer.contains("together"))
                WaitForTheOthers(answer["together"].toObject());
            if (!support::Press(window, answer["button"].toString()))
                m_problems.append("The prompt offers no " + answer["button"].toString());
        });
        return Done;
    }

    void WaitForTheOthers(const QJsonObject& together)
    {
        constexpr int GiveUpAfterMs = 120'000;
        const QDir folder(together["folder"].toString());
        const int count = together["count"].toInt();
        // One file per process, named by its id. With a count of 2, the first drive finds 1 file
        // and waits; the second makes it 2 and both go on. The files are left in place, so a
        // folder used twice would count the old ones too.
        QFile mark(folder.filePath(QString::number(QCoreApplication::applicationPid())));
        if (!mark.open(QIODevice::WriteOnly))
            m_problems.append("The prompt cannot be marked in " + folder.path());
        // qWaitFor keeps events running. When the time is up the problem is noted, yet the caller
        // still presses the button, so the prompt does not stay up.
        if (!QTest::qWaitFor([&] { return int(folder.entryList(QDir::Files).size()) >= count; }, GiveUpAfterMs))
            m_problems.append(QString("Fewer than %1 drives came to the prompt").arg(count));
    }

    QJsonObject WaitForJobs(const QJsonObject& request)
    {
        Require(request["wait"] == "jobs", "only jobs can be waited for");
        Require(support::WaitForJobs(), "the jobs did not end");
        return Done;
    }

    /// Clicks the status bar's switch, as a person would, so that the add-in hears of it as from them.
    QJsonObject SwitchNetwork(const QJsonObject& request)
    {
        Require(request["network"].isBool(), "the network is switched with true or false");
        const bool connected = request["network"].toBool();
        QAbstractButton* networkSwitch = support::FindButton(*vesk::VeskZeltMainWindow::get(), "连接网络");
        Require(networkSwitch, "the status bar has no network switch");
        // The button may be destroyed before the timer fires; the guarded pointer is null then and
        // the flip does nothing.
        const QPointer<QAbstractButton> target(networkSwitch);
        const auto flip = [target, connected] {
            // Compared when the flip happens, not when it was asked for. A switch already in the
            // wanted state is left alone, as a click would turn it the other way.
            if (target && target->isChecked() != connected)
                target->click();
        };
        if (request.contains("afterMs"))
            QTimer::singleShot(request["afterMs"].toInt(), networkSwitch, flip);
        else
            flip();
        return Done;
    }

    QJsonObject CutAtCall(const QJsonObject& request)
    {
        const std::string operation = request["cut"].toString().toStdString();
        // The count so far plus those to let pass: after 4 calls and with "passing": 2 this is 6,
        // and the network goes down at the first look that finds 6 or more.
        const int cutAt = rox::Faults::GetCallCount(operation) + request["passing"].toInt();
        // Looked at before each call of the client's, which is then cut.
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [operation, cutAt, watch = std::weak_ptr(watch)] {
            // A look that does not cut registers the next one. After the cut nothing is registered
            // again, so this watch does not touch the network any more.
            if (rox::Faults::GetCallCount(operation) >= cutAt)
                rox::Faults::SetNetworkDown(true);
            else if (const auto next = watch.lock())
                rox::Faults::AtCall(1, *next);
        };
        // This is the lasting owner; without it lock() would give null after the return and the
        // looks would stop.
        m_cuts.push_back(watch);
        rox::Faults::AtCall(1, *watch);
        return Done;
    }

    /// The call waits, on its own thread, where a kill or a disk that fills finds the add-in in the middle of
    /// its work; it goes on once the file is removed.
    QJsonObject PauseAfterCall(const QJsonObject& request)
    {
        const std::string operation = request["pauseAfter"].toString().toStdString();
        // Compared with > where the cut uses >=: after 4 calls and with "passing": 2 this is 6,
        // and the pause begins once a look finds 7.
        const int pauseAfter = rox::Faults::GetCallCount(operation) + request["passing"].toInt();
        const QString mark = request["mark"].toString();
        auto watch = std::make_shared<std::function<void()>>();
        *watch = [operation, pauseAfter, mark, watch = std::weak_ptr(watch)] {
            if (rox::Faults::GetCallCount(operation) > pauseAfter) {
                // Creating the file tells the other side that the pause has begun. If it cannot be
                // created, the loop below ends at once and the call is not held.
                QFile(mark).open(QIODevice::WriteOnly);
                constexpr std::chrono::milliseconds Look(10);
                // Blocks the calling thread with no time limit; removing the file is what ends it,
                // noticed within about 10 ms.
                while (QFile::exists(mark))
                    std::this_thread::sleep_for(Look);
            } else if (const auto next = watch.lock()) {
                rox::Faults::AtCall(1, *next);
            }
        };
        m_cuts.push_back(watch);
        rox::Faults::AtCall(1, *watch);
        return Done;
    }

    QJsonObject AddComponent(const QJsonObject& request)
    {
        support::AddComponent(CurrentDocument(), request["addComponent"].toString().toStdWString());
        return Done;
    }

    QJsonObject AddLevel(const QJsonObject& request)
    {
        const auto transaction = tund::IUserTransaction::Create(&CurrentDocument(), L"添加标高");
        yel::LevelUtils::CreateLevelWithPlanView(&CurrentDocument(), request["addLevel"].toString().toStdWString(),
                                                 request["elevation"].toDouble());
        Require(transaction->Commit(), "the commit failed");
        return Done;
    }

    QJsonObject ListElements(const QJsonObject&)
    {
        QJsonArray names;
        for (const tund::IElement* element : CurrentDocument().GetAllElements())
            names.append(QString::fromStdWString(element->GetName()));
        return {{"names", names}};
    }

    QJsonObject DescribeView(const QJsonObject&)
    {
        const tund::IUiView* view = tund::IUiDocumentViewManager::Get()->GetCurrentUiView();
        Require(view, "no view is shown");
        QJsonArray marked;
        // One entry for each marked shape, so an element drawn with several appears as often.
        for (const tund::Shape& shape : tund::Canvas::Render(*view->GetModelView())) {
            if (shape.style.marked)
                marked.append(QString::fromStdWString(CurrentDocument().GetElement(shape.elementId)->GetName()));
        }
        return {{"name", QString::fromStdWString(view->GetModelView()->GetName())}, {"marked", marked}};
    }

    QJsonObject Select(const QJsonObject& request)
    {
        const tund::IElement* element =
            support::FindByName(CurrentDocument(), request["select"].toString().toStdWString());
        Require(element, "there is no element of that name");
        tund::ISelection::Get()->Set({element->GetElementId()});
        return Done;
    }

    QJsonObject PickFromMenu(const QJsonObject& request)
    {
        auto* window = static_cast<host::MainWindow*>(vesk::VeskZeltMainWindow::get());
        QAction* action = window->FindAction(request["menu"].toString().toStdWString());
        Require(action && action->isVisible() && action->isEnabled(), "the menus do not offer that command");
        // The action runs before trigger returns, and a modal prompt would hold this line up, so
        // its answer must have been set up by an earlier line.
        action->trigger();
        return Done;
    }

    QJsonObject PickFromSubmenu(const QJsonObject& request)
    {
        for (QMenu* menu : vesk::VeskZeltMainWindow::get()->findChildren<QMenu*>()) {
            if (menu->title() != request["submenu"].toString())
                continue;
            // The menu is not opened on screen; the signal alone makes it fill its entries, so
            // they are read after it.
            emit menu->aboutToShow();
            for (QAction* action : menu->actions()) {
                if (action->isEnabled() && action->text().startsWith(request["item"].toString())) {
                    action->trigger();
                    return Done;
                }
            }
            throw std::runtime_error("the submenu offers no such entry");
        }
        throw std::runtime_error("the menus have no such submenu");
    }

    QJsonObject ClickInPage(const QJsonObject& request)
    {
        support::RealPage().Click(request["click"].toString());
        return Done;
    }

    QJsonObject TypeInPage(const QJsonObject& request)
    {
        support::RealPage().Type(request["type"].toString(), request["text"].toString());
        return Done;
    }

    QJsonObject WaitForPage(const QJsonObject& request)
    {
        support::RealPage page;
        if (!page.Shows(request["shows"].toString(), request["text"].toString()))
            throw std::runtime_error("the page shows something else:\n" + page.Text().toStdString());
        return Done;
    }

    QJsonArray TakeEvents()
    {
        // Sorted by kind, not by time: prompts first, problems last.
        QJsonArray events;
        const auto take = [&](const char* kind, QStringList& texts) {
            for (const QString& text : std::exchange(texts, {}))
                events.append(QJsonObject{{kind, text}});
        };
        // The list of seen prompts is not emptied, so the index remembers how far it was reported:
        // with 3 seen and 2 taken, just the third goes out.
        for (; m_promptsTaken < m_prompts.Seen().size(); ++m_promptsTaken)
            events.append(QJsonObject{{"prompt", m_prompts.Seen()[m_promptsTaken].text}});
        take("push", m_page.pushes);
        take("notice", m_record.notices);
        take("notification", m_record.notifications);
        take("warning", m_record.warnings);
        // Problems reported here are gone from the list, so Finish, and with it the exit code,
        // covers those that arise after the last answered line.
        take("problem", m_problems);
        return events;
    }

    QStringList m_problems;
    std::vector<std::shared_ptr<std::function<void()>>> m_cuts;
    // Declared after m_problems, which its callback writes to, so that the list exists for as long
    // as the prompts do.
    support::Prompts m_prompts{[this](const QString& problem) { m_problems.append(problem); }};
    size_t m_promptsTaken = 0;
    support::Record m_record;
    support::Page m_page;
};

/// The event loop runs between the lines, so that timers and jobs go on as in the host.
void AnswerInput(Driver& driver)
{
    QEventLoop loop;
    QByteArray pending;
    // The end of the input makes it readable too, so this fires once more then and read gives 0.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        // A request can run an event loop of its own, for a dialog or a wait. Were the notifier
        // still on, later lines would be answered inside it and out of order.
        input.setEnabled(false);
        char block[65536];
        const ssize_t size = read(STDIN_FILENO, block, sizeof block);
        // Only the new bytes are searched, and the answered lines leave at once, so that a line costs
        // time in proportion to its length.
        int end = pending.size();
        int start = 0;
        // At the end a newline is added, so that a last line without one is still answered.
        size > 0 ? pending.append(block, static_cast<int>(size)) : pending.append('\n');
        // With "ab" pending and "c\nd\n" read, the search starts at 2 and finds the break at 3,
        // giving "abc"; start and end move to 4, the next break is at 5 and gives "d". A line with
        // nothing in it gets no answer.
        for (; (end = pending.indexOf('\n', end)) >= 0; start = ++end) {
            if (end > start)
                std::cout << driver.AnswerLine(pending.mid(start, end - start)).toStdString() << std::endl;
            // As the host, the drive ends once its window has closed, after 文件 › 退出.
            if (!vesk::VeskZeltMainWindow::get()->isVisible())
                return loop.quit();
        }
        pending.remove(0, start);
        size > 0 ? input.setEnabled(true) : loop.quit();
    });
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc > 1 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
        std::cout << Help;
        return EXIT_SUCCESS;
    }
    os::SetUsualFreeDiskSpace(support::SmallDisk::UsualRoom); // As in every test process.
    const bool onDemo = argc > 1 && qstrcmp(argv[1], "--demo") == 0;
    // Declared before the host, so that the sandbox outlives it when the locals are destroyed in
    // reverse order; it stays empty without --demo.
    std::optional<support::Sandbox> sandbox;
    if (onDemo) {
        sandbox.emplace();
        support::Sandbox::FillStore();
        support::UseBlankPage(os::HomeDirectory());
    }
    // Must be set before QApplication is made, which picks its platform then. A DISPLAY that is
    // set leaves the choice alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    host::Application::PrepareEnvironment();
    const QApplication qt(argc, argv);
    // AnswerInput decides when to end; otherwise Qt would quit by itself when the last window
    // closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // Made before the host, so that it records what happens while the host starts, and outlives
    // it.
    Driver driver;
    // Declared before the application that uses its entry points, so the library is released after
    // it.
    const host::AddinLibrary addin;
    if (!addin.IsLoaded())
        qFatal("Cannot load the add-in");
    const host::Application application(addin.GetEntryPoints());
    if (onDemo)
        driver.LogIn({{"login", support::demo::Designer1}, {"password", support::demo::Password}});
    AnswerInput(driver);
    // A last line, for what the input's end shows to have gone wrong.
    if (const QJsonArray problems = driver.Finish(); !problems.isEmpty()) {
        // Answers no request: a reader that closed the input finds one more line here, with events
        // alone.
        std::cout << QJsonDocument(QJsonObject{{"events", problems}}).toJson(QJsonDocument::Compact).toStdString()
                  << std::endl;
        for (const QJsonValue problem : problems)
            qCritical("vesk-drive: %s", qUtf8Printable(problem["problem"].toString()));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    qCritical("vesk-drive: %s", error.what());
    return EXIT_FAILURE;
}
