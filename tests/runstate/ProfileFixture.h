/*
 * Lets a test see not just what the profile holds but which writes led there and in what order.
 * The constructor wraps the in-memory store in a recorder, hands it to the engine and registers
 * the scene; load must then be called before profile is used.
 */
#pragma once
// An engine with an in-memory profile and a scene holding just the profile and
// the power-up flags.
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/store/SqliteStore.h"
#include "runstate/Manageritem.h"
#include "runstate/managerdata.h"

/// Passes everything to a real store and records each write and flush.
class RecordingStore : public host::Store {
public:
    explicit RecordingStore(std::unique_ptr<host::Store> inner) : inner_(std::move(inner)) {}
    std::int32_t getInt(const std::string& k) override { return inner_->getInt(k); }
    std::string getString(const std::string& k) override { return inner_->getString(k); }
    // Writes are noted before they are passed on, so the list keeps the order in which they were
    // asked for.
    void setInt(const std::string& k, std::int32_t v) override {
        calls.push_back("set " + k + "=" + std::to_string(v));
        inner_->setInt(k, v);
    }
    // The quotes keep text apart from numbers in the list: k="5" against k=5.
    void setString(const std::string& k, const std::string& v) override {
        calls.push_back("set " + k + "=\"" + v + "\"");
        inner_->setString(k, v);
    }
    void addInt(const std::string& k, std::int32_t v) override {
        calls.push_back("add " + k + "+" + std::to_string(v));
        inner_->addInt(k, v);
    }
    void raiseInt(const std::string& k, std::int32_t v) override {
        calls.push_back("raise " + k + "=" + std::to_string(v));
        inner_->raiseInt(k, v);
    }
    void spendInt(const std::string& k, std::int32_t v) override {
        calls.push_back("spend " + k + "-" + std::to_string(v));
        inner_->spendInt(k, v);
    }
    bool hasKey(const std::string& k) override { return inner_->hasKey(k); }
    bool isText(const std::string& k) override { return inner_->isText(k); }
    void deleteKey(const std::string& k) override { calls.push_back("delete " + k); inner_->deleteKey(k); }
    void flush() override { calls.push_back("flush"); inner_->flush(); }
    // Passed on without a record, as the reads are, so it leaves no trace in a compared list.
    void retryPending() override { inner_->retryPending(); }
    std::vector<std::string> keys() override { return inner_->keys(); }
    void begin() override { calls.push_back("begin"); inner_->begin(); }
    // Records what the caller asked for; the result of the real store is only returned.
    bool end(bool keep) override {
        calls.push_back(keep ? "commit" : "rollback");
        return inner_->end(keep);
    }

    std::vector<std::string> calls;

private:
    std::unique_ptr<host::Store> inner_;
};

struct ProfileFixture {
    ProfileFixture() {
        auto s = std::make_unique<RecordingStore>(host::SqliteStore::memory());
        // The plain pointer is taken before the move, which empties s. The engine then owns the
        // store, so this pointer is good only while the engine keeps it.
        store = s.get();
        engine.setStore(std::move(s));
        engine.registerScene("profile", [](host::Scene& s) {
            s.createObject("managerdata").addComponent<managerdata>();
            s.createObject("Manageritem").addComponent<Manageritem>();
        });
    }
    void load() { engine.loadScene("profile"); }
    // Follows the class-wide instance, so it has nothing of this fixture's to return before load.
    managerdata& profile() { return *managerdata::manager; }

    host::Engine engine;
    RecordingStore* store;
};
