#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <list>
#include <optional>
#include <set>
#include <vector>

class QDialog;
class QWidget;

namespace support {

/// Fails the running test.
void FailTest(const QString& message);

/// Answers modal windows through their real widgets, as a person would. A window that nobody
/// expected is reported and closed, so that it cannot hang a test.
///
///     prompts.Expect("重复打开提醒").Press("只读打开");
///
/// A window that stays open after its answer counts as a further prompt. With VESK_SCREENSHOTS set,
/// a picture of each prompt goes to that folder.
class Prompts : public QObject
{
public:
    using Report = std::function<void(const QString& problem)>;

    struct Prompt
    {
        QString title;
        QString text; ///< All that the window showed, see VisibleText.
    };

    /// One prompt and its answer. Without an answer, the window is closed.
    class Expectation
    {
    public:
        /// A further text that the window has to show.
        Expectation& Showing(const QString& text);

        /// For a window that may not come: Verify does not report it then.
        Expectation& IfItComes();

        void Press(const QString& button);
        void Close();

        /// Accepts a file dialog with the path.
        void Choose(const QString& path);

        /// Leaves the window to the function, which has to end it. Prompts that it raises are answered too.
        void Do(std::function<void(QWidget& window)> action);

    private:
        friend class Prompts;

        QString m_key;
        QStringList m_furtherTexts;
        bool m_mayNotCome = false;
        std::function<QString(QDialog&)> m_answer; ///< Gives what went wrong, if anything.
    };

    explicit Prompts(Report report = FailTest);
    ~Prompts() override;

    /// Expects one window whose title or text holds this text. A window gets the oldest expectation that fits.
    Expectation& Expect(const QString& titleOrText);

    /// For runs whose prompts cannot be foreseen: a window that nobody expected gets the first of these
    /// buttons that it has, and is closed if it stays open.
    void AnswerOthersWith(QStringList buttons) { m_otherAnswers = std::move(buttons); }

    /// Reports and drops the expectations that were not met. The destructor does so too.
    void Verify();

    /// From now on, a window that nobody expected is only closed: for tests that fail each call in turn.
    void CloseUnexpected() { AnswerOthersWith({}); }

    bool AllCame() const { return m_expected.empty(); }

    /// The prompts so far, unexpected ones included.
    const std::vector<Prompt>& Seen() const { return m_seen; }

private:
    bool eventFilter(QObject* object, QEvent* event) override;
    void AnswerSoon(QDialog& dialog);
    void Answer(QDialog& dialog);
    void Fail(QDialog& dialog, const QString& problem);

    Report m_report;
    std::list<Expectation> m_expected;
    std::optional<QStringList> m_otherAnswers;
    std::vector<Prompt> m_seen;
    std::set<const QDialog*> m_waiting;
};

} // namespace support
