/*
 * Checks the order in which a state machine leaves and enters its states, and what it does with
 * repeated, nested, empty and destroyed targets. Three journal states, each on its own object,
 * write to one shared journal, so comparing that list shows both which calls were made and their
 * order. A journal state can also ask for another switch from inside Enter or Exit, which is how
 * requests during a switch are tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTest.h"
#include "game/core/SimpleState.h"
#include "game/core/StateMachine.h"

namespace {

using engine::GameObject;

// A state that writes its entries and exits into a shared journal and may ask for a change while entered.
class JournalState : public SimpleState {
public:
    // Belongs to the fixture and must be set before the state is entered or left, since both
    // methods write to it without a check.
    std::vector<std::string>* journal = nullptr;
    StateMachine* machine = nullptr;
    // The state to ask for from inside Enter, or null to ask for nothing. The machine must be set
    // when this is.
    State* switchToOnEnter = nullptr;
    State* switchToOnExit = nullptr;

    void Enter() override {
        SimpleState::Enter();
        journal->push_back("enter " + _stateName);
        // Asked for last, after the journal entry, while the machine is still inside its own
        // SetCurrentState call.
        if (switchToOnEnter) machine->SetCurrentState(switchToOnEnter);
    }
    void Exit() override {
        SimpleState::Exit();
        journal->push_back("exit " + _stateName);
        if (switchToOnExit) machine->SetCurrentState(switchToOnExit);
    }
};

// Overrides nothing and is given no name, so it shows what the machine itself does when it
// attaches a state by type.
class PlainState : public State {};

class StateMachineTest : public shell_test::ShellTest {
protected:
    StateMachineTest() {
        Open("Lesson");
        GameObject& object = GameObject::Create("Machine");
        // The machine has to exist before the Add calls, because Add copies this pointer into each
        // state.
        machine = &object.AddComponent<StateMachine>();
        a = &Add("A");
        b = &Add("B");
        c = &Add("C");
        Frame();
    }
    // Puts the state on an object of its own, so that destroying the state's object leaves the
    // machine in place.
    JournalState& Add(const char* name) {
        JournalState& state = GameObject::Create(name).AddComponent<JournalState>();
        state._stateName = name;
        state.journal = &journal;
        state.machine = machine;
        return state;
    }

    std::vector<std::string> journal;
    StateMachine* machine = nullptr;
    JournalState* a = nullptr;
    JournalState* b = nullptr;
    JournalState* c = nullptr;
};

TEST_F(StateMachineTest, ASwitchExitsTheOldStateThenEntersTheNewOneAtOnce) {
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->SetCurrentState(a);
    EXPECT_TRUE(a->isRunning());
    machine->SetCurrentState(b);
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_FALSE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
}

TEST_F(StateMachineTest, SwitchingToTheCurrentStateCallsNeitherExitNorEnter) {
    machine->SetCurrentState(a);
    // Drops the first "enter A", so anything in the journal afterwards comes from the repeated
    // switch.
    journal.clear();
    machine->SetCurrentState(a);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine->CurrentState(), a);
}

TEST_F(StateMachineTest, AChangeAskedForDuringASwitchIsDropped) {
    a->switchToOnEnter = c;
    machine->SetCurrentState(a);
    EXPECT_EQ(machine->CurrentState(), a) << "the state that asked stays current";
    EXPECT_FALSE(c->isRunning());

    // The request now comes while A is being left for B. It is dropped as well, so the journal
    // goes straight from "exit A" to "enter B" with no entry for C.
    a->switchToOnExit = c;
    machine->SetCurrentState(b);
    EXPECT_EQ(machine->CurrentState(), b);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
    // The transition mark must be cleared after a dropped request too, or the machine would go on
    // refusing changes.
    EXPECT_FALSE(machine->inTransition());
}

TEST_F(StateMachineTest, SettingNoneExitsTheStateAndLeavesTheMachineEmpty) {
    machine->SetCurrentState(a);
    machine->SetCurrentState(nullptr);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_FALSE(a->isRunning());
    // Setting none on an empty machine does nothing, so the journal below holds a single exit.
    machine->SetCurrentState(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A", "exit A"}));
}

TEST_F(StateMachineTest, TheSceneListsRunOnEntryAndExit) {
    int entered = 0, exited = 0;
    a->events.OnStateEnter.AddListener([&] { ++entered; });
    a->events.OnStateExit.AddListener([&] { ++exited; });
    machine->SetCurrentState(a);
    machine->SetCurrentState(b);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

TEST_F(StateMachineTest, GetStateAttachesOneStateOfTheTypeAndChangeStateReusesIt) {
    EXPECT_EQ(machine->gameObject().GetComponent<PlainState>(), nullptr);
    machine->ChangeState<PlainState>();
    PlainState* first = machine->gameObject().GetComponent<PlainState>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(machine->CurrentState(), first);
    // Moves away first, so that the next ChangeState is a real switch and not a repeat of the
    // current state.
    machine->SetCurrentState(a);
    machine->ChangeState<PlainState>();
    EXPECT_EQ(machine->CurrentState(), first);
    EXPECT_EQ(machine->gameObject().GetComponents<PlainState>().size(), 1u);
    EXPECT_EQ(&machine->GetState<PlainState>(), first);
}

TEST_F(StateMachineTest, StateNamesComeFromTheClassOrTheScene) {
    EXPECT_EQ(machine->GetState<PlainState>().stateName(), "PlainState");
    EXPECT_EQ(b->stateName(), "B");
}

TEST_F(StateMachineTest, ADestroyedCurrentStateReadsAsNone) {
    machine->SetCurrentState(a);
    engine::Destroy(a->gameObject());
    // Lets the destruction take effect, after which the machine must report none instead of a
    // dangling pointer.
    Frame();
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->SetCurrentState(b);
    EXPECT_EQ(machine->CurrentState(), b);
}

}  // namespace
