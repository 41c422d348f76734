/*
 * Shows a building's name beside a radio button and swaps the label for a line edit while the name
 * is edited. OnEditButtonClick starts the editing; OnEditingFinished or the Escape key in
 * eventFilter ends it, both through LeaveEditMode. The validator is asked on typing and once more
 * before the label takes the new name. The rows share one balloon tip, so a tip in one row
 * replaces that of another.
 */
#include "Dialog/ProjectConfig/VeskCollaborationBuildingRow.h"

#include "VeskGuard.h"

#include <jo/JoQtBalloonTip.h>
#include <zelt/Icon.h>
#include <zelt/WorkBench.h>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vesk {
namespace {

constexpr int IconSize = 16;
constexpr int LeftMargin = 11;
constexpr int TipTimeout = 10'000;

/// The one tip that all rows share.
std::unique_ptr<jo::JoQtBalloonTip> balloonTip;

} // namespace

CollaborationBuildingRow::CollaborationBuildingRow(const std::wstring& name, const std::wstring& key,
                                                   QButtonGroup* group, QWidget* parent)
    : QWidget(parent)
    , m_radioButton(new QRadioButton(this))
    , m_nameLabel(new QLabel(QString::fromStdWString(name), this))
    , m_nameEdit(new QLineEdit(this))
    , m_editButton(CreateHoveButton(L":Images/collaboration/Building/Edit"))
    , m_deleteButton(CreateHoveButton(L":Images/collaboration/Building/Delete"))
    , m_initialName(name)
{
    if (group)
        group->addButton(m_radioButton);
    // A name such as "<b>A</b>" is shown as typed instead of being read as rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameEdit->hide();
    // Lets eventFilter see Escape before the line edit does.
    m_nameEdit->installEventFilter(this);
    if (zelt::WorkBench* workBench = zelt::WorkBench::get())
        m_nameEdit->setStyleSheet(workBench->styleSheetComposer()->toString());
    SetObjectNames(QString::fromStdWString(key));

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(LeftMargin, 0, 0, 0);
    layout->addWidget(m_radioButton, 0, Qt::AlignLeft);
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_nameEdit, 1);
    layout->addWidget(m_editButton, 0, Qt::AlignRight);
    layout->addWidget(m_deleteButton, 0, Qt::AlignRight);

    connect(m_editButton, &QPushButton::clicked, this, &CollaborationBuildingRow::OnEditButtonClick);
    connect(m_deleteButton, &QPushButton::clicked, this, &CollaborationBuildingRow::OnDeleteButtonClick);
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &CollaborationBuildingRow::OnEditingFinished);
    connect(m_nameEdit, &QLineEdit::textEdited, this, &CollaborationBuildingRow::OnTextEdited);
}

QPushButton* CollaborationBuildingRow::CreateHoveButton(const std::wstring& icon)
{
    auto* button = new QPushButton(zelt::Icon(icon).get(IconSize), {}, this);
    // A missing icon is only logged; the row still gets its button, without a picture.
    if (button->icon().isNull())
        VESK_WARN("icon.isNull");
    button->hide();
    return button;
}

void CollaborationBuildingRow::SetObjectNames(const QString& key)
{
    setObjectName("BuildingRow/" + key);
    m_nameEdit->setObjectName("LineEdit/" + key);
    m_editButton->setObjectName("EditButton" + key);
    m_deleteButton->setObjectName("DeleteButton" + key);
}

// The label holds the last accepted name, so during editing this is still the old one.
std::wstring CollaborationBuildingRow::GetName() const
{
    return m_nameLabel->text().toStdWString();
}

bool CollaborationBuildingRow::IsChecked() const
{
    return m_radioButton->isChecked();
}

void CollaborationBuildingRow::SetChecked(bool checked)
{
    m_radioButton->setChecked(checked);
}

void CollaborationBuildingRow::SetRadioEnabled(bool enabled)
{
    m_radioButton->setEnabled(enabled);
}

void CollaborationBuildingRow::SetEditEnabled(bool enabled)
{
    m_editButton->setEnabled(enabled);
}

void CollaborationBuildingRow::SetDeleteEnabled(bool enabled)
{
    m_deleteButton->setEnabled(enabled);
}

// A press on the row itself works like one on the radio button, unless that is disabled.
void CollaborationBuildingRow::mousePressEvent(QMouseEvent*)
{
    if (m_radioButton->isEnabled())
        m_radioButton->toggle();
}

void CollaborationBuildingRow::enterEvent(QEvent*)
{
    if (m_editable && !m_editing)
        ShowHoverButtons(true);
}

void CollaborationBuildingRow::leaveEvent(QEvent*)
{
    ShowHoverButtons(false);
}

void CollaborationBuildingRow::ShowHoverButtons(bool shown)
{
    m_editButton->setVisible(shown);
    m_deleteButton->setVisible(shown);
}

// The row does not remove itself; it passes its pointer on and leaves that to the receiver.
void CollaborationBuildingRow::OnDeleteButtonClick()
{
    emit DeleteItem(this);
}

void CollaborationBuildingRow::OnEditButtonClick()
{
    // A further click during editing returns here, so it does not overwrite what has been typed.
    if (std::exchange(m_editing, true))
        return;
    m_nameLabel->hide();
    m_nameEdit->show();
    m_nameEdit->setFocus(Qt::PopupFocusReason);
    // setText does not emit textEdited, so the present name is not validated and no tip appears at
    // the start.
    m_nameEdit->setText(m_nameLabel->text());
    ShowHoverButtons(false);
}

// Without a validator any name is accepted and the message is left untouched.
bool CollaborationBuildingRow::Accepts(const QString& name, std::wstring& message) const
{
    return !m_validator || m_validator->Validate(this, name.toStdWString(), message);
}

void CollaborationBuildingRow::OnTextEdited(const QString& text)
{
    std::wstring message;
    if (Accepts(text, message))
        balloonTip.reset();
    else
        ShowBalloonTip(message);
}

void CollaborationBuildingRow::OnEditingFinished()
{
    // Hiding the editor takes its focus, which reports the editing as finished once more.
    std::wstring unread;
    // A refused name is dropped without a message: the label keeps the old name and the editing
    // ends all the same.
    if (m_editing && Accepts(m_nameEdit->text(), unread))
        m_nameLabel->setText(m_nameEdit->text());
    LeaveEditMode();
}

bool CollaborationBuildingRow::eventFilter(QObject* watched, QEvent* event)
{
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    // Both the press and the release of Escape are taken, so neither reaches the line edit or the
    // widgets around the row.
    if (watched != m_nameEdit || !isKey || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return QWidget::eventFilter(watched, event);
    m_nameEdit->clear();
    LeaveEditMode();
    return true;
}

void CollaborationBuildingRow::LeaveEditMode()
{
    // Must come before the hide below, which can call OnEditingFinished again. With the flag still
    // set, the text emptied by Escape could become the name.
    m_editing = false;
    balloonTip.reset();
    m_nameLabel->show();
    m_nameEdit->hide();
}

void CollaborationBuildingRow::ShowBalloonTip(const std::wstring& message)
{
    balloonTip = std::make_unique<jo::JoQtBalloonTip>(m_nameEdit, jo::JoQtBalloonTip::Parameter{message, TipTimeout});
    // The tip points at the line edit, so it is dropped when that is destroyed. With the tip as
    // context, the connection ends when the tip is replaced.
    connect(m_nameEdit, &QObject::destroyed, balloonTip.get(), [] { balloonTip.reset(); });
    balloonTip->ShowBalloon();

    // Moving the focus would make the line edit report editingFinished and so end the editing in
    // the middle of typing. Its signals stay blocked until the focus is back.
    const QSignalBlocker noEditingFinished(window()->focusWidget());
    m_nameEdit->setFocus(Qt::OtherFocusReason);
}

} // namespace vesk
