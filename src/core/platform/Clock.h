#pragma once
// The current local time, replaceable where a test needs a fixed "now".

#include <QDateTime>

namespace vant {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime Now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};

} // namespace vant
