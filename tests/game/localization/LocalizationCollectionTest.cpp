/*
 * Saves localization collections into a temporary folder and checks the result from outside: by
 * parsing the XML again with pugixml, by comparing the raw file text, and by reading the log after
 * a failure. The successful saves pin down element names, escaping, empty records and the
 * replacing of an existing file. The failing ones check the return value, the logged reason and
 * what is left on disk.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/localization/LocalizationCollection.h"
#include "support/TempDir.h"

namespace {

class LocalizationCollectionTest : public ::testing::Test {
protected:
    LocalizationCollectionTest() {
        // The log is static and outlives a single test, so it is emptied here; otherwise lines
        // from an earlier test could satisfy the checks on the last logged line.
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    testing_support::TempDir folder;
};

TEST_F(LocalizationCollectionTest, SavesTheSerializerLayout) {
    LocalizationCollection collection;
    // The second phrase holds the characters XML must escape and has to come back unchanged. The
    // third pair is empty in both parts and must still be written.
    collection.Localizations.push_back(
        Localization{{Pair{"gRun", "Run"}, Pair{"sc001", "Fish & <b>Chips</b> \"{0}\""}, Pair{"", ""}}});
    const std::string path = (folder / "texts.xml").string();
    ASSERT_TRUE(collection.Save(path));

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    const pugi::xml_node root = document.document_element();
    EXPECT_STREQ(root.name(), "root");
    const pugi::xml_node localizations = root.child("Localizations");
    ASSERT_TRUE(localizations);
    EXPECT_EQ(std::distance(localizations.children().begin(), localizations.children().end()), 1);
    const pugi::xml_node data = localizations.child("Localization").child("Data");
    ASSERT_TRUE(data);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (pugi::xml_node pair : data.children("Pair")) {
        pairs.emplace_back(pair.child("Key").text().get(), pair.child("Phrase").text().get());
        // pugixml returns an empty text for a missing element too, so only this check shows that
        // the empty pair really has both of its elements.
        EXPECT_TRUE(pair.child("Key") && pair.child("Phrase"));
    }
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"gRun", "Run"}));
    EXPECT_EQ(pairs[1].second, "Fish & <b>Chips</b> \"{0}\"");
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"", ""}));
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the declaration.
    EXPECT_EQ(folder.Read("texts.xml").rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);
}

TEST_F(LocalizationCollectionTest, OneEmptyRecordStillWritesItsElements) {
    LocalizationCollection collection;
    collection.Localizations.emplace_back();
    const std::string path = (folder / "empty.xml").string();
    ASSERT_TRUE(collection.Save(path));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    const pugi::xml_node data =
        document.child("root").child("Localizations").child("Localization").child("Data");
    ASSERT_TRUE(data);
    EXPECT_FALSE(data.first_child());
}

TEST_F(LocalizationCollectionTest, ReplacesAnOlderExportWhole) {
    // The old content is far longer than the new export, so a save that overwrote it without
    // truncating would leave a tail of x characters.
    folder.Write("texts.xml", std::string(100000, 'x'));
    LocalizationCollection collection;
    collection.Localizations.push_back(Localization{{Pair{"gLee", "Lee"}}});
    ASSERT_TRUE(collection.Save((folder / "texts.xml").string()));
    EXPECT_EQ(folder.Read("texts.xml"), collection.ToXml());
    // Exactly one entry may remain, so a save must not leave a temporary or backup file beside the
    // export.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(LocalizationCollectionTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    LocalizationCollection collection;
    const std::string missingFolder = (folder / "no such folder" / "texts.xml").string();
    EXPECT_FALSE(collection.Save(missingFolder));
    ASSERT_FALSE(engine::Log::Lines().empty());
    EXPECT_EQ(engine::Log::Lines().back().level, engine::LogLevel::Error);
    EXPECT_EQ(engine::Log::Lines().back().text.rfind("Could not write " + missingFolder, 0), 0u);

    // A folder standing where the file should go cannot be replaced; it stays as it was.
    std::filesystem::create_directory(folder / "texts.xml");
    EXPECT_FALSE(collection.Save((folder / "texts.xml").string()));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "texts.xml"));
}

}  // namespace
