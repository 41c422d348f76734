/*
 * Watches the whole application for modal dialogs and answers them from the event loop. The event
 * filter notices a dialog being shown, AnswerSoon defers the work, and Answer looks for the oldest
 * expectation that fits, uses it up and runs its answer. Problems go to the report function and
 * are not thrown, so the code that raised the dialog can go on.
 */
#include "Prompts.h"

#include "Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace support {
namespace {

void Dismiss(const QPointer<QDialog>& dialog)
{
    // A dialog may ignore close(), and then done() ends it. The pointer is tested again because
    // closing can delete the dialog.
    if (dialog && dialog->isVisible())
        dialog->close();
    if (dialog && dialog->isVisible())
        dialog->done(QDialog::Rejected);
}

void PressFirstOf(const QPointer<QDialog>& dialog, const QStringList& buttons)
{
    for (const QString& button : buttons) {
        if (Press(*dialog, button))
            break;
    }
    Dismiss(dialog);
}

} // namespace

Prompts::Expectation& Prompts::Expectation::Showing(const QString& text)
{
    m_furtherTexts << text;
    return *this;
}

Prompts::Expectation& Prompts::Expectation::IfItComes()
{
    m_mayNotCome = true;
    return *this;
}

void Prompts::Expectation::Press(const QString& button)
{
    // An empty string means success. Answer reports anything else and dismisses the dialog.
    m_answer = [button](QDialog& dialog) {
        return support::Press(dialog, button) ? QString() : "No enabled button \"" + button + "\" in the prompt";
    };
}

void Prompts::Expectation::Close()
{
    Do([](QWidget& window) { window.close(); });
}

void Prompts::Expectation::Choose(const QString& path)
{
    m_answer = [path](QDialog& dialog) -> QString {
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        if (!field)
            return "The prompt is no file dialog";
        // A file that the dialog proposed is selected, and would win over the typed path.
        if (auto* files = dialog.findChild<QAbstractItemView*>("listView"))
            files->clearSelection();
        field->setText(path);
        dialog.accept();
        return {};
    };
}

void Prompts::Expectation::Do(std::function<void(QWidget&)> action)
{
    m_answer = [action = std::move(action)](QDialog& dialog) {
        action(dialog);
        return QString();
    };
}

Prompts::Prompts(Report report)
    : m_report(std::move(report))
{
    // Choose finds its widgets by the object names of Qt's own file dialog, which a native one
    // does not have.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qApp->installEventFilter(this);
}

Prompts::~Prompts()
{
    Verify();
}

Prompts::Expectation& Prompts::Expect(const QString& titleOrText)
{
    // A list keeps the returned reference valid while further expectations are added.
    Expectation& expectation = m_expected.emplace_back();
    expectation.m_key = titleOrText;
    expectation.Close();
    return expectation;
}

void Prompts::Verify()
{
    // Emptying the list first keeps a later Verify, such as the destructor's, from reporting the
    // same ones again.
    for (const Expectation& expectation : std::exchange(m_expected, {})) {
        if (!expectation.m_mayNotCome)
            m_report("An expected prompt never came: " + expectation.m_key);
    }
}

bool Prompts::eventFilter(QObject* object, QEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a window is restored,
    // and are no new prompt.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (auto* dialog = qobject_cast<QDialog*>(object); dialog && dialog->isModal())
            AnswerSoon(*dialog);
    }
    return false;
}

void Prompts::AnswerSoon(QDialog& dialog)
{
    if (!m_waiting.insert(&dialog).second)
        return;
    // The Show event comes while the dialog is still being shown, so the answer waits for the
    // event loop. The raw key only serves to clear the set, and it is cleared before answering so
    // that Answer can queue the same dialog again.
    QTimer::singleShot(0, this, [this, key = &dialog, alive = QPointer(&dialog)] {
        m_waiting.erase(key);
        if (alive && alive->isVisible())
            Answer(*alive);
    });
}

void Prompts::Answer(QDialog& dialog)
{
    const QString text = VisibleText(dialog);
    m_seen.push_back({dialog.windowTitle(), text});
    Screenshot(dialog, QString("%1-%2").arg(dialog.windowTitle().remove('/').left(40)).arg(qHash(text), 0, 16));

    const auto found = std::find_if(m_expected.begin(), m_expected.end(),
                                    [&](const Expectation& expected) { return text.contains(expected.m_key); });
    // An empty list counts as set, which is how CloseUnexpected gets windows closed without a
    // report.
    if (found == m_expected.end() && m_otherAnswers)
        return PressFirstOf(&dialog, *m_otherAnswers);
    if (found == m_expected.end())
        return Fail(dialog, "A prompt came, or stayed open, unexpectedly:\n" + text);

    // Taken out before the answer runs, because the action may raise prompts that search this same
    // list.
    const Expectation expectation = std::move(*found);
    m_expected.erase(found);
    for (const QString& further : expectation.m_furtherTexts) {
        if (!text.contains(further))
            m_report("The prompt does not show \"" + further + "\":\n" + text);
    }

    // The answer may delete the dialog, so it is only looked at again while this pointer holds.
    const QPointer alive(&dialog);
    const QString problem = expectation.m_answer(dialog);
    if (!problem.isEmpty())
        Fail(dialog, problem + ":\n" + text);
    else if (alive && dialog.isVisible())
        AnswerSoon(dialog);
}

void Prompts::Fail(QDialog& dialog, const QString& problem)
{
    m_report(problem);
    Dismiss(&dialog);
}

} // namespace support
