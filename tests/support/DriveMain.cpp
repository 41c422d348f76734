// vesk-drive: the host without a person. It reads one JSON object a line and answers each with one
// line, until its input ends. The verbs are listed in Driver::Answer.

#include "Demo.h"
#include "Models.h"
#include "Page.h"
#include "Prompts.h"
#include "Record.h"
#include "Running.h"
#include "Sandbox.h"

#include <host/Application.h>
#include <os/Paths.h>
#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>
#include <tund/IUserTransaction.h>
#include <yel/ILevel.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSocketNotifier>

#include <iostream>
#include <unistd.h>

namespace {

const QJsonObject Done{{"done", true}};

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

class Driver
{
public:
    QJsonObject LogIn(const QJsonObject& request)
    {
        Require(support::LogIn(request["login"].toString(), request["password"].toString()), "the login was refused");
        return Done;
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
        answer["events"] = TakeEvents();
        return QJsonDocument(answer).toJson(QJsonDocument::Compact);
    }

private:
    QJsonObject Answer(const QJsonObject& request)
    {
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

    QJsonObject ExpectPrompt(const QJsonObject& request)
    {
        m_prompts.Expect(request["answer"]["title"].toString()).Press(request["answer"]["button"].toString());
        return Done;
    }

    QJsonObject WaitForJobs(const QJsonObject& request)
    {
        Require(request["wait"] == "jobs", "only jobs can be waited for");
        Require(support::WaitForJobs(), "the jobs did not end");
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

    QJsonArray TakeEvents()
    {
        QJsonArray events;
        const auto take = [&](const char* kind, QStringList& texts) {
            for (const QString& text : std::exchange(texts, {}))
                events.append(QJsonObject{{kind, text}});
        };
        for (; m_promptsTaken < m_prompts.Seen().size(); ++m_promptsTaken)
            events.append(QJsonObject{{"prompt", m_prompts.Seen()[m_promptsTaken].text}});
        take("push", m_page.pushes);
        take("notice", m_record.notices);
        take("notification", m_record.notifications);
        take("warning", m_record.warnings);
        take("problem", m_problems);
        return events;
    }

    QStringList m_problems;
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
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        input.setEnabled(false);
        char block[4096];
        const ssize_t size = read(STDIN_FILENO, block, sizeof block);
        size > 0 ? pending.append(block, static_cast<int>(size)) : pending.append('\n');
        for (int end = 0; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
            if (end > 0)
                std::cout << driver.AnswerLine(pending.left(end)).toStdString() << std::endl;
        }
        size > 0 ? input.setEnabled(true) : loop.quit();
    });
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    const bool onDemo = argc > 1 && qstrcmp(argv[1], "--demo") == 0;
    std::optional<support::Sandbox> sandbox;
    if (onDemo) {
        sandbox.emplace();
        support::Sandbox::FillStore();
        support::UseBlankPage(os::HomeDirectory());
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    host::Application::PrepareEnvironment();
    const QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Driver driver;
    const host::AddinLibrary addin;
    if (!addin.IsLoaded())
        qFatal("Cannot load the add-in");
    const host::Application application(addin.GetEntryPoints());
    if (onDemo)
        driver.LogIn({{"login", support::demo::Designer1}, {"password", support::demo::Password}});
    AnswerInput(driver);
    return EXIT_SUCCESS;
}
