/*
 * Combines a line edit with an inline error that follows the typing. A text change runs
 * OnNameLineEditChanged, which shows or hides the error and cuts overlong text, while Propose
 * writes with signals blocked and so skips that check.
 */
#include "Dialog/NameField.h"

#include <zelt/Icon.h>
#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vesk {
namespace {

constexpr int IconSize = 16;
constexpr int FieldHeight = 20;
constexpr int Spacing = 4;

} // namespace

InlineError::InlineError(QWidget* parent)
    : QWidget(parent)
    , m_text(zelt::createLabel({}, this, zelt::LabelRole::Error))
{
    auto* icon = new QLabel(this);
    icon->setPixmap(zelt::Icon(L":/images/Announcement/Confirm").get(IconSize));
    icon->setFixedWidth(IconSize);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(Spacing);
    row->addWidget(icon);
    row->addWidget(m_text, 1);
    hide();
}

void InlineError::Show(const QString& message)
{
    m_text->setText(message);
    show();
}

NameField::NameField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_error(new InlineError(this))
{
    m_edit->setObjectName("nameEdit");
    m_edit->setFixedHeight(FieldHeight);
    // Giving focus to the field as a whole puts the cursor in the line edit.
    setFocusProxy(m_edit);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(Spacing);
    column->addWidget(m_edit);
    column->addWidget(m_error);
    connect(m_edit, &QLineEdit::textChanged, this, &NameField::OnNameLineEditChanged);
}

void NameField::SetTexts(const Texts& texts)
{
    m_texts = texts;
    m_edit->setPlaceholderText(texts.placeholder);
}

void NameField::Propose(const QString& name)
{
    const QSignalBlocker unchecked(m_edit);
    m_edit->setText(name);
}

QString NameField::GetName() const
{
    return m_edit->text().trimmed();
}

bool NameField::CheckNotEmpty()
{
    // Catches a name of blanks, which passes the check during typing because that one does not
    // trim.
    if (GetName().isEmpty() && m_error->isHidden())
        Highlight(m_texts.whenEmpty);
    return !GetName().isEmpty();
}

void NameField::Highlight(const QString& message)
{
    m_error->Show(message);
}

void NameField::OnNameLineEditChanged(const QString& text)
{
    if (text.isEmpty()) {
        Highlight(m_texts.whenEmpty);
    } else if (text.size() > MaxLength) {
        // At 46 units the text is cut to 45. Propose keeps this from starting another check, and
        // the message stays until the next edit.
        Propose(CutText(text, MaxLength));
        Highlight(m_texts.whenTooLong);
    } else {
        m_error->hide();
    }
}

QString CutText(const QString& text, int length)
{
    // If text[45] is the second half of a pair, a cut at 45 would split it, so 44 units are kept.
    // The size test comes first to keep the index in range.
    return text.left(text.size() > length && text[length].isLowSurrogate() ? length - 1 : length);
}

} // namespace vesk
