#pragma once

#include "Demo.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

namespace support {

/// Another person: the built add-in in a process and a home of its own, on the same store. The
/// process starts, and logs in, when it is first needed.
class Colleague
{
public:
    explicit Colleague(QString account = demo::Designer2, QString homeName = "colleague");
    virtual ~Colleague();

    const QString& Account() const { return m_account; }
    QString Home() const;

    /// Sends one line to vesk-drive and gives its answer. An error or an unexpected prompt fails the test.
    QJsonObject Ask(const QJsonObject& request);

    /// The two halves of Ask, for requests that are to be under way meanwhile.
    void Post(const QJsonObject& request);
    QJsonObject Hear();

    /// Page requests; they give the reply.
    QString Send(const QString& action, const QJsonObject& arguments = {});
    QString Open(const QString& datasetId);

    /// Both wait for the job.
    void Save();
    void Publish();

    void Run(const QString& commandId, const QJsonObject& parameters = {});

    /// For the next prompt with that title or text.
    void Answer(const QString& title, const QString& button);

    /// The same for a prompt that may not come.
    void AnswerIfItComes(const QString& title, const QString& button);

    void AddComponent(const QString& name);
    void AddLevel(const QString& name, double elevation);

    /// Of the current document.
    QStringList ElementNames();

    /// The texts of the events of one kind so far: "push", "prompt", "notice", "notification" or "warning".
    QStringList Events(const QString& kind) const;

    /// After either, the next request starts the process again in the same home. What a killed process
    /// had still answered counts among the events.
    void Quit();
    void Kill();

    /// Waits for the process to end of itself, as after 文件 › 退出. One that does not, or not cleanly,
    /// fails the test.
    void WaitForEnd();

protected:
    virtual void Start();
    void Launch(const QString& program, const QStringList& arguments);

private:
    /// Takes in one answer of vesk-drive: an error or a problem among its events fails the test.
    QJsonObject Note(const QByteArray& line);

    QString m_account;
    QString m_homeName;
    QProcess m_process;
    QJsonArray m_events;
};

} // namespace support
