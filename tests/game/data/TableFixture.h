// A data layer built from tables written inline in a test: every table not given is empty.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/data/DataManager.h"

namespace cqtest {

inline std::unique_ptr<cq::DataManager> MakeData(const std::map<std::string, std::string>& tables,
                                                 cq::ContentReport* report = nullptr) {
    auto dm = std::make_unique<cq::DataManager>();
    cq::ContentReport local;
    cq::ContentReport& r = report ? *report : local;
    for (const auto& name : cq::DataManager::TableNames()) {
        auto it = tables.find(name);
        dm->LoadTable(name, it == tables.end() ? "[]" : it->second, name + ".json", r);
    }
    if (!report) {
        for (const auto& f : local.Faults()) ADD_FAILURE() << f.Line();
    }
    dm->AttachTables();
    return dm;
}

}  // namespace cqtest
