#pragma once
// Values kept by a record number (a movement's MoveID, an animal's LSIDNo)
// for rows an import writes one after another: the numbers it is given
// mostly follow each other, so they are kept in one run by their place from
// the first number kept; a number far from that run goes to a map.  The same
// answers as a map of the numbers, without a node for each.
#include <cstdint>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace animalrules {

template <class T>
class NumberedRows {
public:
    // The value kept for the number, or nullptr.
    T* find(std::int32_t id)
    {
        if (inRun(id)) {
            Slot& s = m_run[static_cast<std::size_t>(id - m_first)];
            return s.kept ? &s.value : nullptr;
        }
        const auto found = m_others.find(id);
        return found == m_others.end() ? nullptr : &found->second;
    }
    const T* find(std::int32_t id) const { return const_cast<NumberedRows*>(this)->find(id); }
    bool contains(std::int32_t id) const { return find(id) != nullptr; }

    // The value kept for the number, a new one (value-initialised) when none
    // was; `added` tells which.
    T& at(std::int32_t id, bool* added = nullptr)
    {
        if (m_run.empty() && m_others.empty()) m_first = id;
        if (!inRun(id) && id >= m_first && static_cast<std::int64_t>(id) - m_first
                                                < static_cast<std::int64_t>(m_run.size()) + kMaxGap)
            m_run.resize(static_cast<std::size_t>(id - m_first) + 1);
        if (inRun(id)) {
            Slot& s = m_run[static_cast<std::size_t>(id - m_first)];
            if (added) *added = !s.kept;
            if (!s.kept) {
                s.kept = true;
                ++m_count;
            }
            return s.value;
        }
        const auto [it, inserted] = m_others.try_emplace(id);
        if (added) *added = inserted;
        if (inserted) ++m_count;
        return it->second;
    }

    // Forgets the number's value, if one is kept.
    void erase(std::int32_t id)
    {
        if (inRun(id)) {
            Slot& s = m_run[static_cast<std::size_t>(id - m_first)];
            if (!s.kept) return;
            s = Slot();
            --m_count;
            return;
        }
        if (m_others.erase(id)) --m_count;
    }

    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }

    // Each number kept with its value, the run's in order first.
    template <class F>
    void forEach(F&& f) const
    {
        for (std::size_t i = 0; i < m_run.size(); ++i)
            if (m_run[i].kept) f(static_cast<std::int32_t>(m_first + static_cast<std::int64_t>(i)), m_run[i].value);
        for (const auto& o : m_others) f(o.first, o.second);
    }

private:
    // Numbers past the run's end by at most this many extend it.
    static constexpr std::int64_t kMaxGap = 64;
    struct Slot {
        bool kept = false;
        T value{};
    };
    bool inRun(std::int32_t id) const
    {
        return !m_run.empty() && id >= m_first
               && static_cast<std::int64_t>(id) - m_first < static_cast<std::int64_t>(m_run.size());
    }
    std::int32_t m_first = 0;
    std::vector<Slot> m_run;
    std::unordered_map<std::int32_t, T> m_others;
    std::size_t m_count = 0;
};

} // namespace animalrules
