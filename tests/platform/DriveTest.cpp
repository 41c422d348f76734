/*
 * Runs the vesk-drive program as a child process, writes JSON commands to its standard input and
 * checks the JSON lines and the exit code that come back. Both tests write everything first, close
 * the input and read the output after the program has ended.
 */
#include <support/Page.h>
#include <support/Printers.h>
#include <support/Sandbox.h>

#include <QJsonArray>
#include <QProcess>
#include <gmock/gmock.h>

TEST(Drive, AnswersEachLineThroughTheBuiltAddinAndEndsCleanly)
{
    QProcess drive;
    drive.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    drive.start(support::Sandbox::Program("vesk-drive"), {"--demo"});
    // The first line is longer than a pipe holds, so it arrives in many pieces.
    drive.write(R"({"commands": true, "pad": ")" + QByteArray(4 << 20, 'x') + "\"}\n");
    drive.write(R"({"page": "{\"actionname\":\"login\"}"})"
                "\n"
                "no JSON\n"
                R"({"command": "noSuchCommand"})"
                "\n"
                R"({"wait": "jobs"})");
    // The end of input is what lets the program finish; the last command has no newline and must
    // be answered all the same.
    drive.closeWriteChannel();
    ASSERT_TRUE(drive.waitForFinished(90'000));
    EXPECT_EQ(drive.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(drive.exitCode(), 0);

    // Takes one line per call, so the checks below follow the order of the commands.
    const auto next = [&] { return QJsonDocument::fromJson(drive.readLine()).object(); };
    EXPECT_TRUE(next()["ids"].toArray().contains("ROXLoginCmd"));
    EXPECT_EQ(support::DataOf(next()["reply"].toString())["userid"], "user-designer1");
    EXPECT_TRUE(next().contains("error"));
    EXPECT_TRUE(next().contains("error"));
    EXPECT_EQ(next()["done"], true);
}

TEST(Drive, APromptThatWasToBeAnsweredAndNeverCameIsReportedWhenTheInputEnds)
{
    QProcess drive;
    drive.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    drive.start(support::Sandbox::Program("vesk-drive"), {"--demo"});
    drive.write(R"({"answer": {"title": "重复打开提醒", "button": "取消"}})"
                "\n"
                R"({"page": "{\"actionname\":\"login\"}"})"
                "\n");
    drive.closeWriteChannel();
    ASSERT_TRUE(drive.waitForFinished(90'000));
    EXPECT_EQ(drive.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(drive.exitCode(), 1);

    // Two commands give three lines, the last one written at the end of input. Without trimmed()
    // the final newline would add an empty fourth.
    const QList<QByteArray> lines = drive.readAll().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(QJsonDocument::fromJson(lines[1])["events"].toArray(), QJsonArray());
    EXPECT_EQ(QJsonDocument::fromJson(lines[2])["events"].toArray(),
              QJsonArray({QJsonObject{{"problem", "An expected prompt never came: 重复打开提醒"}}}));
}
