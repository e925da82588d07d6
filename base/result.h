// The result of an operation that can fail for a reason outside the program: input that is
// wrong (a setting, a folder), or a system that refuses (a full disk, a terminal that cannot be
// set). It holds the value, or the one Spanish message that tells the user why there is none.
// The program's own errors are Faults (fault.h), never Results.
#ifndef KORUMBA_BASE_RESULT_H_
#define KORUMBA_BASE_RESULT_H_

#include <optional>
#include <string>
#include <utility>

namespace korumba {

// Why an operation failed, as the user reads it: "no se pudo escribir out/tabla.csv: permiso
// denegado". Converts to any Result and to Status.
struct Failure {
  std::string message;
};

// A value of type T, or a Failure.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Failure failure) : error_(std::move(failure.message)) {}

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  // The value; only when ok().
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  // The message; empty when ok().
  const std::string& error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// Success with nothing to hand back, or a Failure.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : error_(std::move(failure.message)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  // The message; empty when ok().
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool failed_ = false;
};

}  // namespace korumba

#endif  // KORUMBA_BASE_RESULT_H_
