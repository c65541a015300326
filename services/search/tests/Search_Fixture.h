// The fixture of the search service's tests: the services fixture (a fresh
// database with the whole schema on each engine, handed to module General)
// with a finder and helpers that read what a search lists.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/search/clsFindComponent.h"
#include "services/testing/Services_Fixture.h"

namespace search_test {

using services_test::Row;

class Search_Test : public services_test::Services_Test {
protected:
    void Set(const std::string& update) { Cn().Execute(update); }

    // The Value (or another field) of each member, in order.
    template <class List, class Field>
    static std::vector<std::string> Each(const std::shared_ptr<List>& list, Field field) {
        std::vector<std::string> out;
        for (const auto& member : *list) out.push_back(field(*member));
        return out;
    }
    static std::vector<std::string> Values(const std::shared_ptr<colItems>& items) {
        return Each(items, [](const clsItem& i) { return vb::Text(i.Value); });
    }
    static std::vector<std::string> Keys(const std::shared_ptr<colItems>& items) {
        return Each(items, [](const clsItem& i) { return vb::Text(i.Key); });
    }

    clsFindComponent find_;
};

using Names = std::vector<std::string>;

}  // namespace search_test
