#pragma once
// Events are closures: a code part plus the object it is bound to. A closure is "assigned"
// when its code part is set and may be called only then:
//
//   TNotifyEvent OnClick;
//   OnClick = TNotifyEvent::Bind(form, &TForm1::ButtonClick);   // member function of an object
//   OnClick = [](TObject* Sender) { ... };                       // lambda or free function
//   if (OnClick) OnClick(this);
//
// Two closures are equal when they run the same code on the same object. Member binding and
// small trivially copyable callables live inside the closure; anything bigger is shared on the
// heap by every copy. By-reference parameters are in/out: the signature simply says T&.

#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace vantrel::vcl {

class TObject;

template <class Signature>
class TClosure;

template <class R, class... Args>
class TClosure<R(Args...)> {
public:
    using Signature = R(Args...);

    TClosure() noexcept = default;
    TClosure(std::nullptr_t) noexcept {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TClosure> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, const std::decay_t<F>&, Args...>) TClosure(F&& Function)
    {
        AssignCallable(std::forward<F>(Function));
    }

    // A member function of Object; Object must outlive every call.
    template <class C, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<R, Method, C*, Args...>
    static TClosure Bind(C* Object, Method AMethod)
    {
        static_assert(sizeof(Method) <= kTargetSize && std::is_trivially_copyable_v<Method>);
        TClosure result;
        if (Object == nullptr || AMethod == nullptr) return result;
        std::memcpy(result.FTarget, &AMethod, sizeof(Method));
        result.FData = const_cast<void*>(static_cast<const void*>(Object));
        result.FCode = &InvokeMember<C, Method>;
        return result;
    }

    TClosure(const TClosure& Other) { CopyFrom(Other); }
    TClosure(TClosure&& Other) noexcept
    {
        CopyFrom(Other);
        Other.Reset();
    }
    TClosure& operator=(const TClosure& Other)
    {
        if (this != &Other) {
            Reset();
            CopyFrom(Other);
        }
        return *this;
    }
    TClosure& operator=(TClosure&& Other) noexcept
    {
        if (this != &Other) {
            Reset();
            CopyFrom(Other);
            Other.Reset();
        }
        return *this;
    }
    TClosure& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }
    ~TClosure() { Reset(); }

    bool Assigned() const noexcept { return FCode != nullptr; }
    explicit operator bool() const noexcept { return Assigned(); }

    // The object a member binding runs on; nullptr for lambdas and free functions.
    void* Data() const noexcept { return FData; }

    void Reset() noexcept
    {
        if (FManage != nullptr) FManage(*this, nullptr);
        FCode = nullptr;
        FData = nullptr;
        FManage = nullptr;
        std::memset(FTarget, 0, sizeof FTarget);
    }

    R operator()(Args... A) const
    {
        assert(FCode != nullptr && "an unassigned closure was called");
        return FCode(*this, std::forward<Args>(A)...);
    }

    friend bool operator==(const TClosure& X, const TClosure& Y) noexcept
    {
        return X.FCode == Y.FCode && X.FData == Y.FData && std::memcmp(X.FTarget, Y.FTarget, sizeof X.FTarget) == 0;
    }
    friend bool operator==(const TClosure& X, std::nullptr_t) noexcept { return !X.Assigned(); }

private:
    static constexpr std::size_t kTargetSize = 16;
    using Thunk = R (*)(const TClosure&, Args...);
    // Copies (From != nullptr) or releases (From == nullptr) a heap-shared target.
    using Manager = void (*)(TClosure& Self, const TClosure* From);

    template <class C, class Method>
    static R InvokeMember(const TClosure& Self, Args... A)
    {
        Method m;
        std::memcpy(&m, Self.FTarget, sizeof(Method));
        return std::invoke(m, static_cast<C*>(Self.FData), std::forward<Args>(A)...);
    }

    template <class F>
    static R InvokeInline(const TClosure& Self, Args... A)
    {
        const F& function = *std::launder(reinterpret_cast<const F*>(Self.FTarget));
        return std::invoke(function, std::forward<Args>(A)...);
    }

    template <class F>
    static R InvokeShared(const TClosure& Self, Args... A)
    {
        const auto& holder = *std::launder(reinterpret_cast<const std::shared_ptr<const F>*>(Self.FTarget));
        return std::invoke(*holder, std::forward<Args>(A)...);
    }

    template <class F>
    static void ManageShared(TClosure& Self, const TClosure* From)
    {
        using Holder = std::shared_ptr<const F>;
        if (From != nullptr)
            ::new (static_cast<void*>(Self.FTarget))
                Holder(*std::launder(reinterpret_cast<const Holder*>(From->FTarget)));
        else
            std::launder(reinterpret_cast<Holder*>(Self.FTarget))->~Holder();
    }

    template <class F>
    void AssignCallable(F&& Function)
    {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
            if (Function == nullptr) return;
        }
        if constexpr (std::is_trivially_copyable_v<Fn> && sizeof(Fn) <= kTargetSize && alignof(Fn) <= alignof(void*)) {
            ::new (static_cast<void*>(FTarget)) Fn(std::forward<F>(Function));
            FCode = &InvokeInline<Fn>;
        } else {
            static_assert(sizeof(std::shared_ptr<const Fn>) <= kTargetSize);
            ::new (static_cast<void*>(FTarget))
                std::shared_ptr<const Fn>(std::make_shared<const Fn>(std::forward<F>(Function)));
            FCode = &InvokeShared<Fn>;
            FManage = &ManageShared<Fn>;
        }
    }

    void CopyFrom(const TClosure& Other) noexcept
    {
        FCode = Other.FCode;
        FData = Other.FData;
        FManage = Other.FManage;
        if (FManage != nullptr)
            FManage(*this, &Other);
        else
            std::memcpy(FTarget, Other.FTarget, sizeof FTarget);
    }

    Thunk FCode = nullptr;
    void* FData = nullptr;
    Manager FManage = nullptr;
    alignas(void*) unsigned char FTarget[kTargetSize] = {};
};

template <class T>
struct IsClosureType : std::false_type {};
template <class Sig>
struct IsClosureType<TClosure<Sig>> : std::true_type {};

using TNotifyEvent = TClosure<void(TObject* Sender)>;

}  // namespace vantrel::vcl
