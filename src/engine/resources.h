#pragma once
// Assets loadable by name at run time ("Ad ids", sprites, clips). Content registers them before the run.
#include <any>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  template <class T>
  void add(std::string name, T asset) {
    assets_[std::move(name)] = std::move(asset);
  }
  // The asset of that name if it exists and has type T, else nullptr.
  template <class T>
  T* load(std::string_view name) {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  bool contains(std::string_view name) const { return assets_.find(name) != assets_.end(); }
  void remove(std::string_view name) {
    if (auto it = assets_.find(name); it != assets_.end()) assets_.erase(it);
  }

 private:
  std::map<std::string, std::any, std::less<>> assets_;
};

}  // namespace engine
