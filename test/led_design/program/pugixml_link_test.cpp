#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>

TEST(Pugixml, ParsesEditsAndWritesDocument)
{
   pugi::xml_document document;
   ASSERT_TRUE(document.load_string("<XmlState name=\"Setup\"><Screen uniqueId=\"1\"/></XmlState>"));
   auto screen = document.child("XmlState").child("Screen");
   EXPECT_EQ(screen.attribute("uniqueId").as_int(), 1);
   screen.append_child("Slice").append_attribute("width") = 500;
   std::ostringstream stream;
   document.save(stream, "", pugi::format_raw | pugi::format_no_declaration);
   EXPECT_EQ(stream.str(), "<XmlState name=\"Setup\"><Screen uniqueId=\"1\"><Slice width=\"500\"/></Screen></XmlState>");
}

TEST(Pugixml, MalformedDocumentIsReported)
{
   pugi::xml_document document;
   EXPECT_FALSE(document.load_string("<a><b></a>"));
}
