/*
 * Puts questions to a confirmation pop-up and checks its panel, its texts and the answer passed
 * on. A question fills the texts, shows the panel and keeps a callback; Confirm and Deny hide the
 * panel and pass true or false to that callback. The pending question is held apart from the
 * object that displays it, which is why it is queried through a static call and can outlive that
 * object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellTest.h"
#include "engine/ui/Text.h"
#include "game/ui/ConfirmationPopUp.h"

namespace {

using engine::GameObject;
using engine::LogLevel;

// A pop-up of its own, wired the way a template wires one.
class ConfirmationPopUpTest : public shell_test::ShellTest {
protected:
    ConfirmationPopUpTest() {
        Open("Lesson");
        GameObject& holder = GameObject::Create("PopUp");
        panel = &GameObject::Create("Panel", &holder.transform());
        description = &GameObject::Create("Description", &panel->transform()).AddComponent<engine::Text>();
        title = &GameObject::Create("Title", &panel->transform()).AddComponent<engine::Text>();
        // The component sits on the holder and not on the panel, so hiding the panel does not
        // deactivate the pop-up itself.
        popUp = &holder.AddComponent<ConfirmationPopUp>();
        popUp->confimationPanel = panel;
        popUp->descriptionOfActionText = description;
        popUp->popUpTitleText = title;
        // Hidden before the first frame, so a panel seen active in a test was shown by a question
        // or by the test.
        panel->SetActive(false);
        Frame();
    }

    GameObject* panel = nullptr;
    engine::Text* description = nullptr;
    engine::Text* title = nullptr;
    ConfirmationPopUp* popUp = nullptr;
};

TEST_F(ConfirmationPopUpTest, AQuestionShowsThePanelAndItsAnswerHidesIt) {
    std::vector<bool> answers;
    // With one text the question goes into the description; the longer form further down takes the
    // title first and then the description.
    popUp->InitializeConfirmationPanel("Leave the harbour?", [&](bool yes) { answers.push_back(yes); });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(description->text, "Leave the harbour?");
    EXPECT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    popUp->Confirm();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());

    popUp->InitializeConfirmationPanel("Reef the main?", "Strong wind ahead.",
                                       [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(title->text, "Reef the main?");
    EXPECT_EQ(description->text, "Strong wind ahead.");
    popUp->Deny();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ConfirmationPopUpTest, AnAnswerWithNothingPendingOnlyHidesThePanel) {
    // Shown by hand with no question asked, so there is no callback for either answer to reach.
    panel->SetActive(true);
    popUp->Confirm();
    EXPECT_FALSE(panel->activeSelf());
    popUp->Deny();
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
}

TEST_F(ConfirmationPopUpTest, ANewQuestionReplacesAPendingOneWithoutAnsweringIt) {
    int first = 0, second = 0;
    popUp->InitializeConfirmationPanel("first", [&](bool) { ++first; });
    popUp->InitializeConfirmationPanel("second", [&](bool) { ++second; });
    popUp->Confirm();
    // The replaced callback is dropped altogether; it is not even told false.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ConfirmationPopUpTest, AnAnswerMayAskTheNextQuestionAndThePanelStaysForIt) {
    bool secondAnswered = false;
    // The second question is asked while Confirm is still running the first callback. The old
    // question must be cleared and the panel hidden before that call; done afterwards, this would
    // wipe out the new question and hide its panel.
    popUp->InitializeConfirmationPanel("first", [&](bool) {
        popUp->InitializeConfirmationPanel("second", [&](bool) { secondAnswered = true; });
    });
    popUp->Confirm();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(description->text, "second");
    EXPECT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    popUp->Deny();
    EXPECT_TRUE(secondAnswered);
}

TEST_F(ConfirmationPopUpTest, MissingTextsAreLoggedAndTheRestStillHappens) {
    // Each missing text is reported as an error under the holder's name, but the question still
    // becomes pending and can be answered.
    popUp->descriptionOfActionText = nullptr;
    popUp->popUpTitleText = nullptr;
    bool answered = false;
    popUp->InitializeConfirmationPanel("title", "question", [&](bool) { answered = true; });
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Error,
        "PopUp's ConfirmationPopUp component is missing a reference for DescriptionOfActionText."));
    EXPECT_TRUE(engine::Log::Contains(
        LogLevel::Error, "PopUp's ConfirmationPopUp component is missing a reference for PopUpTitleText."));
    EXPECT_TRUE(panel->activeSelf());
    popUp->Confirm();
    EXPECT_TRUE(answered);
}

TEST_F(ConfirmationPopUpTest, TheFirstPopUpStaysTheInstanceAndALaterOneDestroysItself) {
    GameObject& later = GameObject::Create("LaterPopUp");
    later.AddComponent<ConfirmationPopUp>();
    // One frame is enough for the whole later object to go, not just its component, so `later`
    // must not be used after this.
    Frame();
    EXPECT_EQ(ConfirmationPopUp::instance(), popUp);
    EXPECT_EQ(GameObject::Find("LaterPopUp"), nullptr);
}

TEST_F(ConfirmationPopUpTest, APendingQuestionOutlivesThePanelsObjectButNotTheRun) {
    bool answered = false;
    popUp->InitializeConfirmationPanel("question", [&](bool) { answered = true; });
    // After the next frame `popUp` and `panel` point to destroyed objects, so the remaining checks
    // use only the static call.
    engine::Destroy(popUp->gameObject());
    Frame();
    EXPECT_TRUE(ConfirmationPopUp::awaitingConfirmation());
    // A restart discards the pending callback without calling it, which is why `answered` stays
    // false.
    Restart();
    EXPECT_FALSE(ConfirmationPopUp::awaitingConfirmation());
    EXPECT_FALSE(answered);
}

}  // namespace
