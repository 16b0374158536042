/*
 * Checks what instantiate does with a Template made from a live object and with one made from a
 * builder function. Both give a new tree whose root name ends in (Clone). The live copy also
 * points handles inside the tree at the copied objects, and the built one holds back the creation
 * hook until the builder has added the children.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

using namespace host;

namespace {

class Links : public Component {
public:
    Ref<GameObject> self;
    Ref<GameObject> child;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

TEST(Clone, LiveObjectCloneRemapsInternalHandlesAndKeepsOutsideOnes) {
    Engine e;
    e.registerScene("s", [](Scene&) {});
    e.loadScene("s");
    Scene& s = e.scene();
    GameObject& other = s.createObject("other");
    GameObject& root = s.createObject("tauchet1");
    root.tag = "ship";
    GameObject& kid = s.createObject("kid", &root);
    // The offset is local, so a copy placed at x 5 puts its kid at world position x 5, y 2.
    kid.transform().setLocalPosition({0, 2, 0});
    auto& l = root.addComponent<Links>();
    l.self = &root;
    l.child = &kid;
    l.outside = &other;
    // One handle inside the tree and one outside, to show that handles in a vector are remapped
    // one by one.
    l.list = {&kid, &other};
    l.value = 7;

    GameObject& c = s.instantiate(Template(root), vec3(5, 0, 0), quat(1, 0, 0, 0));
    EXPECT_EQ(c.name, "tauchet1(Clone)");
    EXPECT_EQ(c.tag, "ship");
    auto* cl = c.getComponent<Links>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->self.get(), &c);
    EXPECT_EQ(cl->child.get(), c.findChild("kid"));
    EXPECT_NE(cl->child.get(), &kid);
    EXPECT_EQ(cl->outside.get(), &other);
    EXPECT_EQ(cl->list[0].get(), c.findChild("kid"));
    EXPECT_EQ(cl->list[1].get(), &other);
    EXPECT_EQ(cl->value, 7);
    EXPECT_FLOAT_EQ(c.findChild("kid")->transform().position().x, 5);
    EXPECT_FLOAT_EQ(c.findChild("kid")->transform().position().y, 2);
}

TEST(Clone, PrefabBuilderRunsHooksOnceTheTreeIsComplete) {
    Engine e;
    e.registerScene("s", [](Scene&) {});
    e.loadScene("s");
    struct Peer : Component {
        bool sawPeer = false;
        void onCreate() override { sawPeer = gameObject().findChild("part") != nullptr; }
    };
    Template prefab([](Scene& s) -> GameObject& {
        GameObject& r = s.createObject("coin");
        // Peer is added before part exists, so a hook run straight from addComponent would leave
        // sawPeer false.
        r.addComponent<Peer>();
        s.createObject("part", &r);
        return r;
    });
    GameObject& c = e.scene().instantiate(prefab);
    EXPECT_EQ(c.name, "coin(Clone)");
    EXPECT_TRUE(c.getComponent<Peer>()->sawPeer);
}

} // namespace
