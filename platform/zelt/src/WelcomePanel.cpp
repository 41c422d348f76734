/*
 * Shows a card with a picture, a title, a note and a login button. setButtonLogin() merely stores
 * the button's data; refreshLoginWidget() has to follow before picture, title and button text
 * change on screen. The note and the button's visibility take effect at once.
 */
#include <zelt/WelcomePanel.h>

#include <zelt/Icon.h>
#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zelt {

WelcomePanel::WelcomePanel(QWidget* parent)
    : QFrame(parent)
    , m_head(new QLabel(this))
    , m_titleLabel(createLabel({}, this, LabelRole::Heading))
    , m_note(createLabel({}, this, LabelRole::Hint))
    , m_loginButton(new QPushButton(this))
{
    setObjectName("card");
    m_loginButton->setProperty("role", "primary");
    m_loginButton->setMinimumSize(96, 30);
    // m_button is read at the click, not here, so the signal carries the value set last, even if
    // refreshLoginWidget() has not run since.
    connect(m_loginButton, &QPushButton::clicked, this, [this] { emit loginButtonClicked(m_button.value); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_note);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(14);
    layout->addWidget(m_head);
    layout->addLayout(texts, 1);
    layout->addWidget(m_loginButton);
}

void WelcomePanel::setButtonLogin(const std::wstring& text, const std::wstring& iconPath, const QVariant& value)
{
    m_button = {text, iconPath, value};
}

void WelcomePanel::refreshLoginWidget()
{
    m_head->setPixmap(Icon(m_button.iconPath).get(48));
    m_titleLabel->setText(QString::fromStdWString(m_title));
    m_loginButton->setText(QString::fromStdWString(m_button.text));
}

void WelcomePanel::setLoginOffered(bool offered)
{
    m_loginButton->setVisible(offered);
}

void WelcomePanel::setAccountNote(const QString& note)
{
    m_note->setText(note);
}

} // namespace zelt
