#pragma once
// A string in 16 bytes, for names a structure holds by the million: up to 15 bytes are kept in
// place, longer texts on the heap. It reads as a std::string_view and converts to std::string.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace pw {

class CompactString {
 public:
  CompactString() noexcept { SetSmallSize(0); }
  CompactString(std::string_view text) { Init(text); }
  CompactString(const std::string& text) : CompactString(std::string_view(text)) {}
  CompactString(const char* text) : CompactString(std::string_view(text)) {}
  CompactString(const CompactString& other) { Init(other); }
  CompactString(CompactString&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.SetSmallSize(0);
  }
  CompactString& operator=(const CompactString& other) { return *this = std::string_view(other); }
  CompactString& operator=(CompactString&& other) noexcept {
    if (this != &other) {
      Free();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.SetSmallSize(0);
    }
    return *this;
  }
  CompactString& operator=(std::string_view text);
  CompactString& operator=(const std::string& text) { return *this = std::string_view(text); }
  CompactString& operator=(const char* text) { return *this = std::string_view(text); }
  ~CompactString() { Free(); }

  const char* data() const noexcept {
    if (!IsLarge()) return reinterpret_cast<const char*>(bytes_);
    const char* large;
    std::memcpy(&large, bytes_, sizeof large);
    return large;
  }
  std::size_t size() const noexcept {
    if (!IsLarge()) return kSmall - bytes_[kTag];
    std::uint32_t size;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
  }
  bool empty() const noexcept { return size() == 0; }
  void clear() noexcept {
    Free();
    SetSmallSize(0);
  }

  operator std::string_view() const noexcept { return {data(), size()}; }
  operator std::string() const { return std::string(data(), size()); }
  std::string str() const { return std::string(data(), size()); }

  friend bool operator==(const CompactString& a, std::string_view b) noexcept {
    return std::string_view(a) == b;
  }
  friend std::string operator+(const CompactString& a, const CompactString& b) {
    return std::string(a).append(b.data(), b.size());
  }
  friend std::string operator+(std::string a, const CompactString& b) {
    return a.append(b.data(), b.size());
  }
  friend std::string operator+(const char* a, const CompactString& b) {
    return std::string(a).append(b.data(), b.size());
  }
  friend std::string operator+(const CompactString& a, const char* b) {
    return std::string(a).append(b);
  }
  friend std::string operator+(const CompactString& a, const std::string& b) {
    return std::string(a).append(b);
  }
  friend std::string operator+(const CompactString& a, std::string_view b) {
    return std::string(a).append(b);
  }
  friend std::ostream& operator<<(std::ostream& out, const CompactString& text);

 private:
  static constexpr std::size_t kSmall = 15;
  static constexpr std::size_t kTag = 15;
  static constexpr unsigned char kLargeTag = 0xFF;
  // Small: the bytes, then in the last one 15 minus their count. Large: a pointer to the
  // bytes and their count, and kLargeTag last.
  bool IsLarge() const noexcept { return bytes_[kTag] == kLargeTag; }
  void SetSmallSize(std::size_t size) noexcept {
    bytes_[kTag] = static_cast<unsigned char>(kSmall - size);
  }
  void Init(std::string_view text);
  void Free() noexcept;

  alignas(char*) unsigned char bytes_[16];
};

}  // namespace pw
