// Environment variables a test sets or clears for itself, put back as they were when it ends, so
// that what the caller's environment holds (TMP, TEMP, HOME, LANG ...) decides nothing in the
// test and the test changes nothing for the next one.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class Scoped_Environment {
public:
    Scoped_Environment() = default;
    ~Scoped_Environment() {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    Scoped_Environment(const Scoped_Environment&) = delete;
    Scoped_Environment& operator=(const Scoped_Environment&) = delete;

    void set(const std::string& name, const std::string& value) {
        remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void clear(const std::string& name) {
        remember(name);
        unsetenv(name.c_str());
    }

private:
    void remember(const std::string& name) {
        if (m_saved.count(name) == 0) {
            const char* value = std::getenv(name.c_str());
            m_saved.emplace(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }

    std::map<std::string, std::optional<std::string>> m_saved;
};
