#pragma once
// Published properties: what the form writer stores, what the reader sets and what
// GetPropertyText / SetPropertyText reach by name.
//
// Index: TEnumInfo, TMethodInfo, TPropInfo (the records of one property); TClassInfo (a class's
// description); HasEnumInfo and MethodSignature (what the builder deduces from a member);
// TClassBuilder (how a class describes itself).
//
// A class that publishes properties, or that form files create by name, describes itself
// once in a TClassInfo built from its base class's description (base properties first):
//
//   class TSpinner : public TComponent {
//   public:
//       explicit TSpinner(TComponent* AOwner);
//       static TClass StaticClass();
//       TClass ClassType() const override { return StaticClass(); }
//       ...
//   };
//
//   TClass TSpinner::StaticClass()
//   {
//       static const TClassInfo Info = TClassBuilder<TSpinner, TComponent>("TSpinner")
//           .Property("Value", &TSpinner::Value, &TSpinner::SetValue, 0)      // Integer, default 0
//           .Property("Wrap", &TSpinner::Wrap, &TSpinner::SetWrap)             // Boolean, always written
//           .Property("Caption", &TSpinner::Caption, &TSpinner::SetCaption)    // String
//           .Property("Kind", &TSpinner::Kind, &TSpinner::SetKind, skPlain)    // Enumeration
//           .Property("Options", &TSpinner::Options, &TSpinner::SetOptions, TSpinOptions{soArrows})
//           .Color("Color", &TSpinner::Color, &TSpinner::SetColor, clWindow)  // Color
//           .Property("ClickKey", &TSpinner::FClickKey, 113)                  // field: plain store
//           .Property("OnChange", &TSpinner::OnChange)                        // Event (public closure)
//           .Property("Font", &TSpinner::Font)                                // sub-object: Font.Size = 8
//           .Property("Buddy", &TSpinner::Buddy, &TSpinner::SetBuddy)          // reference to a component
//           .Binary("Glyph", &TSpinner::GlyphBytes, &TSpinner::SetGlyphBytes)  // Glyph = { 424D... }
//           .Custom("Steps", &TSpinner::WriteSteps, &TSpinner::ReadSteps)      // Steps = < item ... end >
//           .Method("SpinnerClick", &TSpinner::SpinnerClick);                 // handler a file may name
//       return &Info;
//   }
//
// The kind of a property follows from the getter's type: bool is Boolean; other integer
// types are Integer (checked against that type's range, so TShortCut stays 0..65535);
// String; an enumeration; TSet<E>; a TClosure (Event); a pointer to a TComponent (a
// reference, written as the component's name); a pointer to any other TPersistent (a
// sub-object whose own properties are written dotted: "Font.Name = 'Arial'"). TColor is an
// integer, so colours use .Color(...). Getters and setters may be member functions, data
// members (a plain store) or callables taking T&. The optional last argument is the stored
// default: a value equal to it is not written; without one the property is always written.
// An event is written only when it holds a handler of the root; a sub-object or custom
// property writes only what it has.
//
// Enumerations (for Enumeration and Set properties) name their values with a function
// found next to the enumeration, ordinals 0, 1, 2... in order:
//
//   enum TSpinKind { skPlain, skWrap };
//   inline const vcl::TEnumInfo& EnumInfo(TSpinKind)
//   {
//       static const vcl::TEnumInfo Info{"TSpinKind", {"skPlain", "skWrap"}};
//       return Info;
//   }
//
// Custom properties get or give one TFormValue (form_value.h): the writer callable has the
// shape bool(T&, TFormValue& Out) and returns false when there is nothing to store; the
// reader callable has the shape void(T&, const TFormValue& In) and reports bad input with
// In.Fail(...) or the checked accessors, which raise EParserError at the right place.
//
// Redeclaring a base class property by name replaces it in place (to change its default);
// .Unpublish(name) takes a base class property back.
// .Stored(false) or .Stored(predicate) applies to the property declared just before.
// Methods published with .Method are the handlers an event in a form file may name; they are
// looked up in the root component's class.

#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/streaming/form_value.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

enum TPropKind {
    pkInteger,
    pkBoolean,
    pkString,
    pkEnumeration,
    pkSet,
    pkColor,
    pkEvent,
    pkClass,      // a sub-object, streamed through its own published properties
    pkComponent,  // a reference to another component, streamed as its name
    pkCustom,
};

// The identifiers of an enumeration type, by ordinal.
struct TEnumInfo {
    String Name;
    std::vector<String> Names;

    // The ordinal of Ident, ignoring case; -1 if it is not one of the names.
    int IndexOf(std::string_view Ident) const;
};

// A handler method published by a class, by name. Bind writes into Out (a
// TClosure<Signature>) a closure that runs the method on Root.
struct TMethodInfo {
    String Name;
    const std::type_info* Signature = nullptr;
    std::function<void(TComponent& Root, void* Out)> Bind;
};

// One published property, its accessors erased to the few shapes the filer needs.
struct TPropInfo {
    String Name;
    TPropKind Kind = pkInteger;

    const TEnumInfo* Enum = nullptr;  // pkEnumeration, pkSet
    std::int64_t MinValue = 0;        // pkInteger, pkColor
    std::int64_t MaxValue = 0;
    std::optional<std::int64_t> OrdDefault;  // ordinal kinds; a set as its bits
    std::optional<String> StrDefault;
    std::function<bool(TPersistent&)> IsStored;  // empty: always stored

    std::function<std::int64_t(TPersistent&)> GetOrd;
    std::function<void(TPersistent&, std::int64_t)> SetOrd;
    std::function<String(TPersistent&)> GetStr;
    std::function<void(TPersistent&, const String&)> SetStr;
    std::function<TPersistent*(TPersistent&)> GetObject;  // pkClass, pkComponent
    std::function<bool(const TComponent*)> AcceptsComponent;
    std::function<void(TPersistent&, TComponent*)> SetComponent;

    const std::type_info* EventSignature = nullptr;
    std::function<bool(TPersistent&)> EventAssigned;
    std::function<bool(TPersistent&, const TMethodInfo&, TComponent& Root)> EventBoundTo;
    std::function<void(TPersistent&, const TMethodInfo* Method, TComponent* Root)> SetEvent;

    std::function<bool(TPersistent&, TFormValue& Out)> WriteCustom;
    std::function<void(TPersistent&, const TFormValue& In)> ReadCustom;
};

class TClassInfo {
public:
    const String& Name() const { return FName; }
    TClass Parent() const { return FParent; }
    const std::type_info& Type() const { return *FType; }
    bool InheritsFrom(TClass AClass) const;

    const std::vector<TPropInfo>& Properties() const { return FProperties; }
    // By name, ignoring case; nullptr if the class does not publish it.
    const TPropInfo* FindProperty(std::string_view AName) const;
    const std::vector<TMethodInfo>& Methods() const { return FMethods; }
    const TMethodInfo* FindMethod(std::string_view AName) const;

    bool IsComponentClass() const { return FIsComponent; }
    bool CanCreate() const { return FFactory != nullptr; }
    // A new instance owned by AOwner; EComponentError when the class cannot be created.
    TComponent* Create(TComponent* AOwner) const;

private:
    template <class, class>
    friend class TClassBuilder;

    String FName;
    TClass FParent = nullptr;
    const std::type_info* FType = nullptr;
    bool FIsComponent = false;
    TComponent* (*FFactory)(TComponent*) = nullptr;
    std::vector<TPropInfo> FProperties;
    std::vector<TMethodInfo> FMethods;
};

namespace detail {

template <class T, class G>
using PropValue = std::remove_cvref_t<std::invoke_result_t<G&, T&>>;

template <class E>
concept HasEnumInfo = std::is_enum_v<E> && requires(E Value)
{
    {
        EnumInfo(Value)
        } -> std::same_as<const TEnumInfo&>;
};

template <class T, class S, class V>
concept SetterFor = std::is_member_object_pointer_v<S> || std::is_invocable_v<S&, T&, V>;

template <class M>
struct MethodSignature;
template <class R, class C, class... A>
struct MethodSignature<R (C::*)(A...)> {
    using Type = R(A...);
};
template <class R, class C, class... A>
struct MethodSignature<R (C::*)(A...) const> {
    using Type = R(A...);
};
template <class R, class C, class... A>
struct MethodSignature<R (C::*)(A...) noexcept> {
    using Type = R(A...);
};
template <class R, class C, class... A>
struct MethodSignature<R (C::*)(A...) const noexcept> {
    using Type = R(A...);
};

template <class T, class S, class V>
void InvokeSet(S& Set, T& Object, V&& Value)
{
    if constexpr (std::is_member_object_pointer_v<S>)
        Object.*Set = std::forward<V>(Value);
    else
        std::invoke(Set, Object, std::forward<V>(Value));
}

template <class V>
constexpr std::int64_t MinOf()
{
    return static_cast<std::int64_t>(std::numeric_limits<V>::min());
}
template <class V>
constexpr std::int64_t MaxOf()
{
    if constexpr (std::numeric_limits<V>::digits >= 63)
        return std::numeric_limits<std::int64_t>::max();
    else
        return static_cast<std::int64_t>(std::numeric_limits<V>::max());
}

template <class T>
T& Downcast(TPersistent& Object)
{
    return static_cast<T&>(Object);
}

}  // namespace detail

template <class T, class TBase = void>
class TClassBuilder {
    static_assert(std::is_void_v<TBase> || std::derived_from<T, TBase>, "the base named must be a base of the class");

public:
    explicit TClassBuilder(String AName)
    {
        FInfo.FName = std::move(AName);
        FInfo.FType = &typeid(T);
        if constexpr (!std::is_void_v<TBase>) {
            const TClass base = TBase::StaticClass();
            FInfo.FParent = base;
            FInfo.FProperties = base->Properties();
            FInfo.FMethods = base->Methods();
        }
        if constexpr (std::derived_from<T, TComponent>) {
            FInfo.FIsComponent = true;
            if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*>)
                FInfo.FFactory = [](TComponent* AOwner) -> TComponent* { return new T(AOwner); };
        }
    }

    // Getter and setter.
    template <class G, class S>
    requires detail::SetterFor<T, S, detail::PropValue<T, G>> TClassBuilder& Property(
        String AName, G Get, S Set, std::optional<detail::PropValue<T, G>> Default = std::nullopt)
    {
        using V = detail::PropValue<T, G>;
        return Add(MakeProperty<V>(std::move(AName), std::move(Get), std::move(Set), std::move(Default), false));
    }

    // A data member read and written in place, or the getter of a sub-object.
    template <class G>
    TClassBuilder& Property(String AName, G Get, std::optional<detail::PropValue<T, G>> Default = std::nullopt)
    {
        using V = detail::PropValue<T, G>;
        if constexpr (std::is_member_object_pointer_v<G>) {
            return Add(MakeProperty<V>(std::move(AName), Get, Get, std::move(Default), false));
        } else {
            static_assert(std::is_pointer_v<V>, "only a sub-object property can go without a setter");
            return Add(MakeProperty<V>(std::move(AName), std::move(Get), nullptr, std::move(Default), false));
        }
    }

    template <class G, class S>
    requires detail::SetterFor<T, S, detail::PropValue<T, G>> TClassBuilder& Color(
        String AName, G Get, S Set, std::optional<detail::PropValue<T, G>> Default = std::nullopt)
    {
        using V = detail::PropValue<T, G>;
        static_assert(std::is_integral_v<V> && sizeof(V) == 4, "a colour is a 32-bit TColor");
        return Add(MakeProperty<V>(std::move(AName), std::move(Get), std::move(Set), std::move(Default), true));
    }

    template <class G>
    requires std::is_member_object_pointer_v<G> TClassBuilder& Color(
        String AName, G Field, std::optional<detail::PropValue<T, G>> Default = std::nullopt)
    {
        return Color(std::move(AName), Field, Field, std::move(Default));
    }

    // Write: bool(T&, TFormValue& Out), false when there is nothing to store.
    // Read: void(T&, const TFormValue& In).
    template <class W, class R>
    requires std::is_invocable_r_v<bool, W&, T&, TFormValue&> && std::is_invocable_v<R&, T&, const TFormValue&>
        TClassBuilder& Custom(String AName, W Write, R Read)
    {
        TPropInfo p;
        p.Name = std::move(AName);
        p.Kind = pkCustom;
        p.WriteCustom = [Write](TPersistent& O, TFormValue& Out) mutable -> bool {
            return std::invoke(Write, detail::Downcast<T>(O), Out);
        };
        p.ReadCustom = [Read](TPersistent& O, const TFormValue& In) mutable {
            std::invoke(Read, detail::Downcast<T>(O), In);
        };
        return Add(std::move(p));
    }

    // Bytes written as hexadecimal in braces; nothing is written while the getter gives none.
    template <class G, class S>
    requires std::is_convertible_v<detail::PropValue<T, G>, TBytes> && std::is_invocable_v<S&, T&, const TBytes&>
        TClassBuilder& Binary(String AName, G Get, S Set)
    {
        return Custom(
            std::move(AName),
            [Get](T& O, TFormValue& Out) mutable -> bool {
                TBytes bytes = std::invoke(Get, O);
                if (bytes.empty()) return false;
                Out = TFormValue::FromBytes(std::move(bytes));
                return true;
            },
            [Set](T& O, const TFormValue& In) mutable { std::invoke(Set, O, In.AsBytes()); });
    }

    // Takes back a property the base class publishes: the class neither streams nor names it.
    TClassBuilder& Unpublish(std::string_view AName)
    {
        auto& props = FInfo.FProperties;
        for (auto it = props.begin(); it != props.end(); ++it)
            if (SameText(it->Name, AName)) {
                props.erase(it);
                FLast = props.size();
                return *this;
            }
        assert(false && "Unpublish names a property the base publishes");
        return *this;
    }

    TClassBuilder& Stored(bool Value)
    {
        Last().IsStored = [Value](TPersistent&) { return Value; };
        return *this;
    }

    template <class P>
    requires std::is_invocable_r_v<bool, P&, T&> TClassBuilder& Stored(P Predicate)
    {
        Last().IsStored = [Predicate](TPersistent& O) mutable -> bool {
            return std::invoke(Predicate, detail::Downcast<T>(O));
        };
        return *this;
    }

    template <class M>
    requires std::is_member_function_pointer_v<M> TClassBuilder& Method(String AName, M AMethod)
    {
        static_assert(std::derived_from<T, TComponent>, "handlers are published by component classes");
        using Sig = typename detail::MethodSignature<M>::Type;
        TMethodInfo info;
        info.Name = std::move(AName);
        info.Signature = &typeid(Sig);
        info.Bind = [AMethod](TComponent& Root, void* Out) {
            *static_cast<TClosure<Sig>*>(Out) = TClosure<Sig>::Bind(static_cast<T*>(&Root), AMethod);
        };
        for (TMethodInfo& existing : FInfo.FMethods)
            if (SameText(existing.Name, info.Name)) {
                existing = std::move(info);
                return *this;
            }
        FInfo.FMethods.push_back(std::move(info));
        return *this;
    }

    operator TClassInfo() const { return FInfo; }

private:
    TPropInfo& Last()
    {
        assert(FLast < FInfo.FProperties.size() && "Stored() follows a property");
        return FInfo.FProperties[FLast];
    }

    TClassBuilder& Add(TPropInfo P)
    {
        for (std::size_t i = 0; i < FInfo.FProperties.size(); ++i)
            if (SameText(FInfo.FProperties[i].Name, P.Name)) {
                FInfo.FProperties[i] = std::move(P);
                FLast = i;
                return *this;
            }
        FInfo.FProperties.push_back(std::move(P));
        FLast = FInfo.FProperties.size() - 1;
        return *this;
    }

    template <class V, class G, class S>
    static TPropInfo MakeProperty(String AName, G Get, S Set, std::optional<V> Default, bool IsColor)
    {
        constexpr bool hasSetter = !std::is_null_pointer_v<S>;
        TPropInfo p;
        p.Name = std::move(AName);
        auto read = [Get](TPersistent& O) mutable -> V { return std::invoke(Get, detail::Downcast<T>(O)); };

        if constexpr (std::is_same_v<V, bool>) {
            static_assert(hasSetter);
            p.Kind = pkBoolean;
            p.GetOrd = [read](TPersistent& O) mutable -> std::int64_t { return read(O) ? 1 : 0; };
            p.SetOrd = [Set](TPersistent& O, std::int64_t Value) mutable {
                detail::InvokeSet(Set, detail::Downcast<T>(O), Value != 0);
            };
            if (Default) p.OrdDefault = *Default ? 1 : 0;
        } else if constexpr (std::is_integral_v<V>) {
            static_assert(hasSetter);
            p.Kind = IsColor ? pkColor : pkInteger;
            p.MinValue = detail::MinOf<V>();
            p.MaxValue = detail::MaxOf<V>();
            p.GetOrd = [read](TPersistent& O) mutable -> std::int64_t { return static_cast<std::int64_t>(read(O)); };
            p.SetOrd = [Set](TPersistent& O, std::int64_t Value) mutable {
                detail::InvokeSet(Set, detail::Downcast<T>(O), static_cast<V>(Value));
            };
            if (Default) p.OrdDefault = static_cast<std::int64_t>(*Default);
        } else if constexpr (std::is_same_v<V, String>) {
            static_assert(hasSetter);
            p.Kind = pkString;
            p.GetStr = read;
            p.SetStr = [Set](TPersistent& O, const String& Value) mutable {
                detail::InvokeSet(Set, detail::Downcast<T>(O), Value);
            };
            p.StrDefault = std::move(Default);
        } else if constexpr (std::is_enum_v<V>) {
            static_assert(detail::HasEnumInfo<V>, "an enumeration property needs EnumInfo(E) next to its type");
            static_assert(hasSetter);
            p.Kind = pkEnumeration;
            p.Enum = &EnumInfo(V{});
            p.GetOrd = [read](TPersistent& O) mutable -> std::int64_t { return static_cast<std::int64_t>(read(O)); };
            p.SetOrd = [Set](TPersistent& O, std::int64_t Value) mutable {
                detail::InvokeSet(Set, detail::Downcast<T>(O), static_cast<V>(Value));
            };
            if (Default) p.OrdDefault = static_cast<std::int64_t>(*Default);
        } else if constexpr (IsSetType<V>::value) {
            using E = typename V::Element;
            static_assert(detail::HasEnumInfo<E>, "a set property needs EnumInfo(E) next to its element type");
            static_assert(hasSetter);
            p.Kind = pkSet;
            p.Enum = &EnumInfo(E{});
            p.GetOrd = [read](TPersistent& O) mutable -> std::int64_t {
                return static_cast<std::int64_t>(read(O).Bits());
            };
            p.SetOrd = [Set](TPersistent& O, std::int64_t Value) mutable {
                detail::InvokeSet(Set, detail::Downcast<T>(O), V::FromBits(static_cast<std::uint64_t>(Value)));
            };
            if (Default) p.OrdDefault = static_cast<std::int64_t>(Default->Bits());
        } else if constexpr (IsClosureType<V>::value) {
            static_assert(hasSetter);
            using Sig = typename V::Signature;
            p.Kind = pkEvent;
            p.EventSignature = &typeid(Sig);
            p.EventAssigned = [read](TPersistent& O) mutable { return read(O).Assigned(); };
            p.EventBoundTo = [read](TPersistent& O, const TMethodInfo& M, TComponent& Root) mutable {
                if (*M.Signature != typeid(Sig)) return false;
                const V current = read(O);
                if (!current.Assigned()) return false;
                V bound;
                M.Bind(Root, &bound);
                return current == bound;
            };
            p.SetEvent = [Set](TPersistent& O, const TMethodInfo* M, TComponent* Root) mutable {
                V bound;
                if (M != nullptr && Root != nullptr && *M->Signature == typeid(Sig)) M->Bind(*Root, &bound);
                detail::InvokeSet(Set, detail::Downcast<T>(O), std::move(bound));
            };
        } else if constexpr (std::is_pointer_v<V> &&
                             std::derived_from<std::remove_cv_t<std::remove_pointer_t<V>>, TComponent>) {
            static_assert(hasSetter, "a component reference needs a setter");
            using C = std::remove_cv_t<std::remove_pointer_t<V>>;
            p.Kind = pkComponent;
            p.GetObject = [read](TPersistent& O) mutable -> TPersistent* { return const_cast<C*>(read(O)); };
            p.AcceptsComponent = [](const TComponent* Value) {
                return Value == nullptr || dynamic_cast<const C*>(Value) != nullptr;
            };
            p.SetComponent = [Set](TPersistent& O, TComponent* Value) mutable {
                detail::InvokeSet(Set, detail::Downcast<T>(O), dynamic_cast<C*>(Value));
            };
        } else if constexpr (std::is_pointer_v<V> &&
                             std::derived_from<std::remove_cv_t<std::remove_pointer_t<V>>, TPersistent>) {
            using C = std::remove_cv_t<std::remove_pointer_t<V>>;
            p.Kind = pkClass;
            p.GetObject = [read](TPersistent& O) mutable -> TPersistent* { return const_cast<C*>(read(O)); };
        } else {
            static_assert(sizeof(V) == 0, "this type cannot be published");
        }
        (void)Set;
        return p;
    }

    TClassInfo FInfo;
    std::size_t FLast = static_cast<std::size_t>(-1);
};

}  // namespace vantrel::vcl
