#pragma once
// A control's handler slot and the connection that holds it. A slot takes one handler; a second
// one is refused (and reported) rather than silently replacing the first. The connection takes
// the handler off again when it goes, so whoever wires a window keeps its connections and needs
// no hand-kept list to unwire.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace plotar {

// Runs a control's handler, with a guard against runaway recursion between handlers.
void RunHandler(const std::function<void()>& handler);

// Reports a fault in how code uses the controls model: a handler put on a slot that already has
// one, a menu item asked for that is not declared. The program logs it; the tests make it a
// failure. Returns the previous reporter.
using ModelFaultReporter = std::function<void(const QString& fault)>;
ModelFaultReporter SetModelFaultReporter(ModelFaultReporter reporter);
void ReportModelFault(const QString& fault);

// Holds one handler on one slot; moving it hands the hold over, destroying it releases the slot.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> release) : release_(std::move(release)) {}
    Connection(Connection&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            disconnect();
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    bool connected() const { return bool(release_); }
    void disconnect()
    {
        if (auto release = std::exchange(release_, nullptr))
            release();
    }

private:
    std::function<void()> release_;
};

// The connections of one window's wiring, released together.
class Connections {
public:
    Connections() = default;
    Connections(Connections&&) = default;
    Connections& operator=(Connections&& other) noexcept
    {
        if (this != &other) {
            clear();
            items_ = std::move(other.items_);
        }
        return *this;
    }
    ~Connections() { clear(); }
    Connections& operator+=(Connection c)
    {
        items_.push_back(std::move(c));
        return *this;
    }
    Connections& operator+=(Connections other)
    {
        for (auto& c : other.items_)
            items_.push_back(std::move(c));
        other.items_.clear();
        return *this;
    }
    int size() const { return int(items_.size()); }
    // Released in the reverse order of wiring.
    void clear()
    {
        while (!items_.empty())
            items_.pop_back();
    }

private:
    std::vector<Connection> items_;
};

template <class... Args>
class Handler {
public:
    Handler() = default;
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

    // Puts the handler on the slot; named in the report when the slot is taken.
    [[nodiscard]] Connection connect(const QString& slotName, std::function<void(Args...)> handler)
    {
        if (!handler)
            return {};
        if (handler_) {
            ReportModelFault(QStringLiteral("a second handler was refused on ") + slotName);
            return {};
        }
        handler_ = std::move(handler);
        const unsigned serial = ++serial_;
        return Connection([this, serial] {
            if (serial_ == serial)
                handler_ = nullptr;
        });
    }
    explicit operator bool() const { return bool(handler_); }
    // Runs the handler, if any, under the recursion guard.
    void operator()(Args... args) const
    {
        if (handler_)
            RunHandler([&] { handler_(args...); });
    }

private:
    std::function<void(Args...)> handler_;
    unsigned serial_ = 0;
};

}  // namespace plotar
