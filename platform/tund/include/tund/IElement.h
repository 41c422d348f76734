#pragma once

#include <tund/ElementId.h>
#include <tund/Geometry.h>
#include <tund/UniIdentity.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tund {

class Archive;
class Canvas;
class IDocument;
class IElement;

/// What may be done to an element by hand.
enum class ElementRight { Move = 1, Rotate = 2, Mirror = 3, Copy = 4, Delete = 5 };

/// A handle on an element's visibility and rights.
class IElementStatus
{
public:
    explicit IElementStatus(IElement& element)
        : m_element(element)
    {}

    bool IsVisible() const;
    void SetIsVisible(bool visible);
    bool HasRight(ElementRight right) const;
    void SetRight(ElementRight right, bool granted);
    bool CanBeDeleted() const { return HasRight(ElementRight::Delete); }
    void SetCanBeDeleted(bool granted) { SetRight(ElementRight::Delete, granted); }

private:
    IElement& m_element;
};

/// A value in a document. Everything that is saved is an element or is held by one, which gives it
/// rollback, undo and saving. A pointer stays good until its element is gone for good.
///
/// A new kind derives from `ElementOf`, names itself in `ClassName`, lists its fields in `Serialize`,
/// calls `Touch` before every change, and is made known with TUND_REGISTER_ELEMENT. Type tests are
/// `dynamic_cast`.
class IElement
{
public:
    virtual ~IElement() = default;

    ElementId GetElementId() const { return m_id; }
    IDocument* GetDocument() const { return m_document; }
    const UniIdentity& GetCategory() const { return m_category; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name);

    IElementStatus GetStatus() { return IElementStatus(*this); }
    const IElementStatus GetStatus() const { return IElementStatus(const_cast<IElement&>(*this)); }

    /// The elements that take this one with them when they are deleted.
    const std::vector<ElementId>& GetOwnerIds() const { return m_ownerIds; }
    void SetOwnerIds(std::vector<ElementId> ownerIds);

    /// The text of the parameter with that key, if the element has it.
    virtual std::optional<std::wstring> GetParameter(const std::wstring& key) const;
    void SetParameter(const std::wstring& key, const std::wstring& value);

    /// Why the element cannot be deleted now; empty when it can.
    virtual std::wstring GetDeletionRefusal() const;

    /// Whether the element has a shape of its own. Its box may still be empty, as is one given upside down.
    virtual bool HasShape() const { return false; }

    /// Empty for an element without a shape of its own, such as a view, a level or a grid.
    virtual Box3d GetBoundingBox() const { return {}; }
    virtual void Draw(Canvas& canvas) const;

    /// Whether a document that links this one gets a proxy for the element.
    virtual bool IsShownInLinks() const { return !GetBoundingBox().IsEmpty(); }

    /// Moves the element by hand. False when it has no place or its rights forbid it.
    bool Move(const Vector3d& offset);

    /// A transient element, such as a grip, is outside transactions, undo, saving and the modified flag.
    virtual bool IsTransient() const { return false; }

    /// Brings what the element derives from others up to date.
    virtual void Regenerate() {}

    virtual const char* GetClassId() const = 0;
    virtual std::unique_ptr<IElement> Clone() const = 0;
    virtual void Serialize(Archive& archive);

protected:
    explicit IElement(UniIdentity category, std::wstring name = {});
    IElement(const IElement&) = default;
    IElement& operator=(const IElement&) = default;

    /// Lets the open transaction keep the present value. Call it before each change.
    void Touch();
    virtual bool MoveBy(const Vector3d& offset);

private:
    friend class ElementTable;
    friend class IElementStatus;

    virtual void Assign(const IElement& value) = 0;

    IDocument* m_document = nullptr;
    ElementId m_id;
    UniIdentity m_category;
    std::wstring m_name;
    std::vector<ElementId> m_ownerIds;
    std::map<std::wstring, std::wstring> m_parameters;
    bool m_visible = true;
    int m_withheldRights = 0;
};

/// Gives `Derived` its copying and its class id.
template <class Derived, class Base = IElement>
class ElementOf : public Base
{
public:
    const char* GetClassId() const override { return Derived::ClassName; }

    std::unique_ptr<IElement> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;

private:
    void Assign(const IElement& value) override { static_cast<Derived&>(*this) = static_cast<const Derived&>(value); }
};

/// What a generic element answers when it is to be deleted.
struct IElementDeletionComponent
{
    static IElementDeletionComponent CreateNullDeletionComponent() { return {}; }

    std::wstring refusal;
};

/// The base of the product's elements, whose deletion the product can forbid with a reason.
class IGenericElement : public IElement
{
public:
    void SetDeletionComponent(IElementDeletionComponent component);
    std::wstring GetDeletionRefusal() const override;
    void Serialize(Archive& archive) override;

protected:
    using IElement::IElement;

private:
    IElementDeletionComponent m_deletion;
};

/// Lets saved documents hold elements of one class.
struct ElementClassRegistration
{
    using Factory = std::unique_ptr<IElement> (*)();
    ElementClassRegistration(const char* classId, Factory factory);
};

} // namespace tund

#define TUND_REGISTER_ELEMENT(Class)                                                                                   \
    static const tund::ElementClassRegistration registrationOf##Class(                                                 \
        Class::ClassName, []() -> std::unique_ptr<tund::IElement> { return std::make_unique<Class>(); })
