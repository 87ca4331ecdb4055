#pragma once
// A class's message routes: one table per class that introduces handlers, pairing each message
// with the function that builds the handler's typed view and makes the virtual call. The
// class's Dispatch looks the message up in its own table and hands what is not there to its
// base's Dispatch; the routing tests read the same tables, so they cannot fall behind.
// control.h shows a class's table and its Dispatch.
//
// Tables are sorted and indexed when they are compiled, and a message listed twice in one table
// does not compile.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

template <class Control>
struct TMessageRoute {
    win::UINT Msg;
    void (*Route)(Control&, win::TMessage&);
    const char* Handler;  // the handler's name, for the routing tests and for diagnostics
};

namespace route_detail {

template <class THandler>
struct THandlerView;

template <class TClass, class TView>
struct THandlerView<void (TClass::*)(TView&)> {
    using Type = TView;
};

constexpr unsigned MaxSlotBits = 8;

// The slot of a message in a table's index: the top bits of the message times the multiplier.
constexpr std::uint32_t Slot(win::UINT Msg, std::uint32_t Multiplier, unsigned Shift)
{
    return static_cast<std::uint32_t>(Msg * Multiplier) >> Shift;
}

}  // namespace route_detail

// Builds the handler's view over the message (a handler without a view takes the message
// itself) and calls the handler through the virtual table, so the most derived override runs.
template <class Control, auto Handler>
void RouteTo(Control& Target, win::TMessage& Message)
{
    using TView = typename route_detail::THandlerView<decltype(Handler)>::Type;
    if constexpr (std::is_same_v<TView, win::TMessage>) {
        (Target.*Handler)(Message);
    } else {
        TView view(Message);
        (Target.*Handler)(view);
    }
}

// A class's routes as Dispatch and the tests see them: iterable in message order, and found by
// one multiplicative hash into a small index, which costs the same few steps for every
// message, listed or not.
template <class Control>
class TMessageTable {
public:
    constexpr TMessageTable(std::span<const TMessageRoute<Control>> Routes, const std::uint8_t* Slots,
                            std::uint32_t Multiplier, unsigned Shift)
        : FRoutes(Routes), FSlots(Slots), FMultiplier(Multiplier), FShift(Shift)
    {}

    auto begin() const { return FRoutes.begin(); }
    auto end() const { return FRoutes.end(); }
    std::size_t size() const { return FRoutes.size(); }

    // The route of Msg; nullptr when the table does not list it.
    const TMessageRoute<Control>* Find(win::UINT Msg) const
    {
        const std::uint8_t slot = FSlots[route_detail::Slot(Msg, FMultiplier, FShift)];
        if (slot == 0) return nullptr;
        const TMessageRoute<Control>& route = FRoutes[slot - 1u];
        return route.Msg == Msg ? &route : nullptr;
    }

private:
    std::span<const TMessageRoute<Control>> FRoutes;
    const std::uint8_t* FSlots;
    std::uint32_t FMultiplier;
    unsigned FShift;
};

// The storage behind a TMessageTable: the routes in message order and the hash index over them
// (slot value 0: empty; else the route's position plus one).
template <class Control, std::size_t N>
struct TRouteStore {
    std::array<TMessageRoute<Control>, N> Routes;
    std::array<std::uint8_t, std::size_t{1} << route_detail::MaxSlotBits> Slots{};
    std::uint32_t Multiplier = 1;
    unsigned Shift = 31;

    constexpr TMessageTable<Control> Table() const { return {Routes, Slots.data(), Multiplier, Shift}; }
};

// Sorts the routes and finds a multiplier that gives every message a slot of its own. A message
// routed twice in one table stops the compilation here.
template <class Control, std::size_t N>
consteval TRouteStore<Control, N> MakeRoutes(std::array<TMessageRoute<Control>, N> Routes)
{
    static_assert(N > 0 && N < (std::size_t{1} << route_detail::MaxSlotBits) / 2, "a table of 1 to 127 routes");
    std::sort(Routes.begin(), Routes.end(),
              [](const TMessageRoute<Control>& A, const TMessageRoute<Control>& B) { return A.Msg < B.Msg; });
    for (std::size_t i = 1; i < N; ++i)
        if (Routes[i - 1].Msg == Routes[i].Msg) throw "a message is routed twice in one table";
    TRouteStore<Control, N> store{Routes};
    unsigned bits = 1;
    while ((std::size_t{1} << bits) < 2 * N) ++bits;
    for (; bits <= route_detail::MaxSlotBits; ++bits) {
        for (std::uint32_t attempt = 0; attempt < 4096; ++attempt) {
            const std::uint32_t multiplier = 0x9E3779B1u + 2u * 0x6A09E667u * attempt;
            const unsigned shift = 32 - bits;
            std::array<std::uint8_t, std::size_t{1} << route_detail::MaxSlotBits> slots{};
            bool clash = false;
            for (std::size_t i = 0; i < N && !clash; ++i) {
                std::uint8_t& slot = slots[route_detail::Slot(Routes[i].Msg, multiplier, shift)];
                clash = slot != 0;
                slot = static_cast<std::uint8_t>(i + 1);
            }
            if (clash) continue;
            store.Slots = slots;
            store.Multiplier = multiplier;
            store.Shift = shift;
            return store;
        }
    }
    throw "no hash multiplier separates the table's messages";
}

// Routes the message when the table lists it; false when it does not.
template <class Control>
bool RouteMessage(Control& Target, const TMessageTable<Control>& Routes, win::TMessage& Message)
{
    const TMessageRoute<Control>* route = Routes.Find(Message.Msg);
    if (route == nullptr) return false;
    route->Route(Target, Message);
    return true;
}

}  // namespace vantrel::vcl

// One table entry: the message, and the handler of Class it goes to, named once.
#define VANTREL_ROUTE(Class, Msg, Handler) \
    ::vantrel::vcl::TMessageRoute<Class> { (Msg), &::vantrel::vcl::RouteTo<Class, &Class::Handler>, #Handler }
