#pragma once

#include <interface/Serialize/IFormatter.h>
#include <interface/Serialize/ISerializable.h>
#include <interface/Serialize/Markers.h>
#include <interface/Serialize/ObjectBody.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <type_traits>

namespace Effect {

namespace Details {

// Says in the log that a stored value was out of range and what it became;
// for double and long long.
template <class Number>
void logClamped(const char* key, Number stored, Number lowest, Number highest, Number kept);

}  // namespace Details

// An effect parameter with its archive key and its range. Every value it
// takes, assigned or read from an archive, is brought into the range; a
// stored value out of range is logged. A number that is no number takes the
// initial value. `step`, when not 0, keeps the value on lowest + k * step.
template <class T>
class Bounded {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "a bounded parameter is a number");

public:
    constexpr Bounded(const char* key, T initial, T lowest, T highest, T step = T())
        : key_(key), initial_(initial), lowest_(lowest), highest_(highest), step_(step), value_(initial) {}

    Bounded& operator=(T value) {
        value_ = fit(value);
        return *this;
    }

    operator T() const { return value_; }
    T value() const { return value_; }

    const char* key() const { return key_; }

    // The value read from an archive: logged when it had to change.
    void restore(T stored) {
        value_ = fit(stored);
        if (value_ != stored) {
            using Number = std::conditional_t<std::is_floating_point_v<T>, double, long long>;
            Details::logClamped<Number>(key_, stored, lowest_, highest_, value_);
        }
    }

private:
    T fit(T value) const {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(value))
                return initial_;
        }
        T kept = std::clamp(value, lowest_, highest_);
        if (step_ != T()) {
            const long long steps = std::llround(static_cast<double>(kept - lowest_) / step_);
            kept = std::min(static_cast<T>(lowest_ + steps * step_), highest_);
        }
        return kept;
    }

    const char* key_;
    T initial_;
    T lowest_;
    T highest_;
    T step_;
    T value_;
};

template <class T>
std::ostream& operator<<(std::ostream& stream, const Bounded<T>& parameter) {
    return stream << parameter.value();
}

// Archive walkers: the parameter writes its key and its value, and reads
// them back through restore().
template <class A, class T>
std::enable_if_t<Serialize::IsWritingArchive<A>, A&> operator&(A& archive, const Bounded<T>& parameter) {
    archive.formatter()->write(Serialize::Name{parameter.key()});
    const T value = parameter.value();
    archive.formatter()->write(value);
    return archive;
}

template <class T>
Serialize::IDeserializer& operator&(Serialize::IDeserializer& archive, Bounded<T>& parameter) {
    archive.parser()->read(Serialize::Name{parameter.key()});
    T value = parameter.value();
    archive.parser()->read(value);
    parameter.restore(value);
    return archive;
}

}  // namespace Effect
