#pragma once

#include <tund/ICommand.h>

namespace tund {
class IDocument;
class IModelView;
class IUiDocument;
class IUiView;
} // namespace tund

namespace vesk {

/// The base of the product's commands. A command says when it is offered in the two Impl tests.
class VeskCommandBase : public tund::CommandBase
{
public:
    explicit VeskCommandBase(const std::wstring& commandId, bool modifiesDocument = false);

    /// A command that modifies the current document is disabled without a writable one.
    bool IsEnabled() const override;
    bool IsVisible() const override { return IsVisibleImpl(); }

protected:
    virtual bool IsEnabledImpl() const { return true; }
    virtual bool IsVisibleImpl() const { return true; }
    virtual bool IsNeedModifyDocument() const { return m_modifiesDocument; }
    virtual bool IsDocumentIndependent() const { return false; }

    static tund::IDocument* GetCurrentDocument();
    static tund::IUiDocument* GetCurrentUIDoc();
    static tund::IUiView* GetCurrentUIView();
    static tund::IModelView* GetCurrentModelView();
    static bool RunChildCommand(const std::wstring& commandId, const tund::CommandParameters& parameters = {});

private:
    bool m_modifiesDocument;
};

} // namespace vesk
