#pragma once
// A failure as the program reports it: a number and a description, which the
// callers put into their own message ("Live data error: " + number + ...).
// Outcome<T> carries either a value or such a failure.

#include <QString>
#include <utility>
#include <variant>

namespace vant {

struct ErrorInfo {
    int number = 0;
    QString description;

    bool operator==(const ErrorInfo &) const = default;
};

namespace errors {
// Numbers of the program's own failures. The address database reports its
// engine's result codes instead.
inline constexpr int kOverflow = 6;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kPathNotFound = 76;
} // namespace errors

template <typename T> class Outcome {
public:
    Outcome(T value) : m_value(std::move(value)) {}
    Outcome(ErrorInfo error) : m_value(std::move(error)) {}

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }

    T &value() { return std::get<0>(m_value); }
    const T &value() const { return std::get<0>(m_value); }
    T &operator*() { return value(); }
    const T &operator*() const { return value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    const ErrorInfo &error() const { return std::get<1>(m_value); }

private:
    std::variant<T, ErrorInfo> m_value;
};

} // namespace vant
