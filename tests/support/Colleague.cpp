/*
 * Runs vesk-drive as a child process and talks to it in lines of JSON. The requests end in Ask,
 * which is Post and then Hear; Post starts the process if it is not running, and Hear passes the
 * line to Note, which fails the test on errors and gathers the events. One answer belongs to each
 * request, so a Post needs its Hear before the next Ask, or the answers shift by one. Quit, Kill
 * and WaitForEnd also read what is left in the pipe.
 */
#include "Colleague.h"

#include "Page.h"
#include "Running.h"
#include "Sandbox.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace support {
namespace {

constexpr int GiveUpAfterMs = 90'000;

} // namespace

Colleague::Colleague(QString account, QString homeName)
    : m_account(std::move(account))
    , m_homeName(std::move(homeName))
{}

Colleague::~Colleague()
{
    Quit();
}

QString Colleague::Home() const
{
    return Sandbox::Path(m_homeName);
}

void Colleague::Start()
{
    // The blank page goes into the home before the launch, and the login must be the first
    // request.
    UseBlankPage(Home());
    Launch(Sandbox::Program("vesk-drive"), {});
    Ask({{"login", m_account}, {"password", demo::Password}});
}

void Colleague::Launch(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VESK_HOME", Home());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(program, arguments);
}

QJsonObject Colleague::Ask(const QJsonObject& request)
{
    Post(request);
    return Hear();
}

void Colleague::Post(const QJsonObject& request)
{
    // Start posts the login through here. Without the exception for it, a process that failed to
    // launch would make the two call each other without end.
    if (m_process.state() == QProcess::NotRunning && !request.contains("login"))
        Start();

    // Compact JSON has no line breaks, so the newline ends the request.
    m_process.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    m_process.waitForBytesWritten(GiveUpAfterMs);
}

QJsonObject Colleague::Hear()
{
    // Data may arrive in pieces, so the wait repeats until a whole line is there; the limit holds
    // for each wait, not for the sum.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(GiveUpAfterMs))
            throw std::runtime_error("vesk-drive did not answer: " + m_process.errorString().toStdString());
    }

    return Note(m_process.readLine());
}

QJsonObject Colleague::Note(const QByteArray& line)
{
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    EXPECT_FALSE(answer.contains("error")) << "vesk-drive: " << answer["error"].toString().toStdString();
    for (const QJsonValue event : answer["events"].toArray()) {
        EXPECT_TRUE(event["problem"].isUndefined()) << "vesk-drive: " << event["problem"].toString().toStdString();
        m_events.append(event);
    }
    return answer;
}

QString Colleague::Send(const QString& action, const QJsonObject& arguments)
{
    return Ask({{"page", RequestText(action, arguments)}})["reply"].toString();
}

QString Colleague::Open(const QString& datasetId)
{
    return Send("openworkunit", {{"datasetid", datasetId}, {"version", 0}});
}

void Colleague::Save()
{
    Send("saveworkunit");
    Ask({{"wait", "jobs"}});
}

void Colleague::Publish()
{
    // The answer is set up first, as the prompt may come while the commit request is still being
    // handled.
    Answer("选择工作单元", "提交");
    Send("commitworkunit");
    Ask({{"wait", "jobs"}});
}

void Colleague::Run(const QString& commandId, const QJsonObject& parameters)
{
    Ask({{"command", commandId}, {"parameters", parameters}});
}

void Colleague::Answer(const QString& title, const QString& button)
{
    Ask({{"answer", QJsonObject{{"title", title}, {"button", button}}}});
}

void Colleague::AnswerIfItComes(const QString& title, const QString& button)
{
    Ask({{"answer", QJsonObject{{"title", title}, {"button", button}, {"optional", true}}}});
}

void Colleague::AddComponent(const QString& name)
{
    Ask({{"addComponent", name}});
}

void Colleague::AddLevel(const QString& name, double elevation)
{
    Ask({{"addLevel", name}, {"elevation", elevation}});
}

QStringList Colleague::ElementNames()
{
    return Ask({{"elements", true}})["names"].toVariant().toStringList();
}

QStringList Colleague::Events(const QString& kind) const
{
    QStringList texts;
    for (const QJsonValue& event : m_events) {
        if (event[kind].isString())
            texts.append(event[kind].toString());
    }
    return texts;
}

void Colleague::Quit()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of its input is what makes the drive finish its loop and exit.
    m_process.closeWriteChannel();
    WaitForEnd();
}

void Colleague::WaitForEnd()
{
    const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(GiveUpAfterMs);
    // What the end of the input showed to have gone wrong, such as a prompt that never came.
    while (m_process.canReadLine())
        Note(m_process.readLine());
    EXPECT_TRUE(ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0)
        << "vesk-drive did not end cleanly";
}

void Colleague::Kill()
{
    // A killed process has no clean exit to check. Its complete lines are still read, so that the
    // next process's answers start fresh.
    m_process.kill();
    m_process.waitForFinished(GiveUpAfterMs);
    while (m_process.canReadLine())
        Hear();
}

} // namespace support
