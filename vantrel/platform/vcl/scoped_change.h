#pragma once
// TScopedChange: gives a variable a value for the lifetime of the guard and puts the old value
// back when the guard goes, on every path, exceptions included. For flags that keep a handler
// from re-entering itself and for state that must hold only while a call runs.

#include <utility>

namespace vantrel::vcl {

template <typename T>
class [[nodiscard]] TScopedChange {
public:
    TScopedChange(T& Variable, T Value) : FVariable(Variable), FOld(std::exchange(Variable, std::move(Value))) {}
    ~TScopedChange() { FVariable = std::move(FOld); }
    TScopedChange(const TScopedChange&) = delete;
    TScopedChange& operator=(const TScopedChange&) = delete;

    // The value the variable had before the guard changed it.
    const T& Old() const { return FOld; }

private:
    T& FVariable;
    T FOld;
};

}  // namespace vantrel::vcl
