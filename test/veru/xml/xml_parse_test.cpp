#include "../trace/trace_target_scope.h"

#include "veru/collection/numeric_array.h"
#include "veru/exception/parsing_exception.h"
#include "veru/xml/cursor.h"
#include "veru/xml/document.h"
#include "veru/xml/edit_item.h"
#include "veru/xml/edit_log.h"
#include "veru/xml/entities.h"
#include "veru/xml/exception.h"
#include "veru/xml/node_arena.h"
#include "veru/xml/parse_info.h"
#include "veru/xml/xml.h"
#include "veru/factory/factory.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>


namespace
{


   ::pointer < ::xml::document > parsed(const char * psz, ::xml::parse_info * pparseinfo = nullptr)
   {
      auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());
      pdocument->load(psz, pparseinfo);
      return pdocument;
   }


   std::string attribute_of(::xml::node * pnode, const char * pszName)
   {
      auto pstr = pnode->attribute(pszName);
      return pstr ? pstr->c_str() : "<none>";
   }


   ::xml::node * root_of(::xml::document * pdocument)
   {
      return pdocument->child_at(pdocument->m_iRootIndex);
   }


   // The text's bytes in a block of exactly their size, no NUL after them. From malloc: the
   // program's operator new pads each block, and only the end of the allocator's own block is a
   // byte the address sanitizer refuses to read.
   std::unique_ptr < char, decltype(&std::free) > exact_block(const std::string & str)
   {
      std::unique_ptr < char, decltype(&std::free) > p((char *) std::malloc(str.size()), &std::free);
      std::memcpy(p.get(), str.data(), str.size());
      return p;
   }


   std::string decoded(const char * psz)
   {
      return ::xml::xml::department()->m_pentities->decode_entities(psz).c_str();
   }


} // namespace


TEST(XmlParse, AttributesAndValues)
{
   auto pdocument = parsed("<a x='1' y=\"2\">t</a>");
   auto proot = root_of(pdocument);
   ASSERT_NE(proot, nullptr);
   EXPECT_STREQ(proot->m_strName.c_str(), "a");
   EXPECT_EQ(attribute_of(proot, "x"), "1");
   EXPECT_EQ(attribute_of(proot, "y"), "2");
   EXPECT_STREQ(proot->m_strValue.c_str(), "t");

   pdocument = parsed("<a x='1' x='2'/>");
   proot = root_of(pdocument);
   EXPECT_EQ(proot->m_attributea.get_count(), 1);
   EXPECT_EQ(attribute_of(proot, "x"), "2");

   pdocument = parsed("<a x></a>");
   proot = root_of(pdocument);
   EXPECT_EQ(attribute_of(proot, "x"), "");

   pdocument = parsed("<a a1='1' a2='2' a3='3' a4='4' a5='5' a6='6' a7='7' a8='8' a9='9' a3='x'/>");
   proot = root_of(pdocument);
   ASSERT_EQ(proot->m_attributea.get_count(), 9) << "a repeated name replaces its value";
   for (int i = 0; i < 9; i++)
   {
      EXPECT_EQ(std::string(proot->m_attributea[i].m_strName.c_str()), "a" + std::to_string(i + 1)) << "in the order first met";
      EXPECT_EQ(std::string(proot->m_attributea[i].m_strValue.c_str()), i == 2 ? "x" : std::to_string(i + 1));
   }

   auto pdocumentEmpty = parsed("<a/>");
   EXPECT_EQ(pdocumentEmpty->m_iRootIndex, 0);
   EXPECT_EQ(root_of(pdocumentEmpty)->m_iKind, ::xml::e_node_element);
}


TEST(XmlParse, TextIsDecodedAndUnescaped)
{
   struct case_t { const char * pszText; const char * pszValue; };
   for (auto & c : { case_t{ "<a>&lt;b&gt; &amp; &#65;&#x42;</a>", "<b> & AB" }, case_t{ "<a>&nbsp;</a>", "&nbsp;" }, case_t{ "<a>1\\<2</a>", "1<2" } })
   {
      EXPECT_STREQ(root_of(parsed(c.pszText))->m_strValue.c_str(), c.pszValue) << c.pszText;
   }
   EXPECT_STREQ(root_of(parsed("<a\x01" "b/>"))->m_strName.c_str(), "a\x01" "b") << "only a NUL ends a name early";
   ::xml::parse_info parseinfoTrim(::xml::xml::department()->m_pentities);
   parseinfoTrim.m_bTrim = true;
   EXPECT_STREQ(root_of(parsed("<a> \t x y \n</a>", &parseinfoTrim))->m_strValue.c_str(), "x y") << "trimmed at both ends";
   // A caller's own cursor, without the arena and tables of a load: every text is a copy of its own.
   const char szText[] = "<a x='&amp;1'>t&lt;\\<</a>";
   ::xml::cursor cursor{ szText, szText + sizeof(szText) - 1 };
   auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());
   pdocument->parse(cursor, nullptr, 0);
   auto proot = root_of(pdocument);
   ASSERT_NE(proot, nullptr);
   EXPECT_EQ(attribute_of(proot, "x"), "&1");
   EXPECT_STREQ(proot->m_strValue.c_str(), "t<<");
}


TEST(XmlParse, StructuralErrorsCarryTheirCodes)
{
   struct case_t { const char * pszText; int iCode; const char * pszMessage; };
   for (auto & c : {
      case_t{ "<a>text", 2, " a must be closed with < / a>" },
      case_t{ "<a><b/>", 2, "it must be closed with </a>" },
      case_t{ "<a></b>", 3, "'<a> ... </b>' is not wel-formed." },
      case_t{ "<a/ >", 1, "Element must be closed." } })
   {
      try
      {
         parsed(c.pszText);
         ADD_FAILURE() << c.pszText << " parsed";
      }
      catch (const ::xml::exception & exception)
      {
         EXPECT_EQ(exception.m_iCode, c.iCode) << c.pszText;
         EXPECT_STREQ(exception.m_strMessage.c_str(), c.pszMessage) << c.pszText;
      }
   }
   ::xml::parse_info parseinfo(::xml::xml::department()->m_pentities);
   parseinfo.m_bTolerateMismatchedEndTags = true;
   EXPECT_STREQ(root_of(parsed("<a></b>", &parseinfo))->m_strName.c_str(), "a");
   EXPECT_STREQ(root_of(parsed("<a>t</ \ta>"))->m_strValue.c_str(), "t") << "blanks after the </ are skipped";
}


TEST(XmlParse, ErrorContextEndsWithATextThatHasNoTerminator)
{
   const std::string str = "<r/ab>";
   // The context must stop at the text's end.
   auto p = exact_block(str);
   auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());
   try
   {
      pdocument->load(::scoped_string(p.get(), (long long) str.size()));
      ADD_FAILURE() << "an unclosed empty tag parsed";
   }
   catch (::xml::exception & exception)
   {
      EXPECT_EQ(exception.m_iCode, 1);
      EXPECT_STREQ(exception.m_strContext.c_str(), "/ab>");
      // A copy handed on is its new holder's alone.
      auto pclone = exception.clone();
      EXPECT_NE(dynamic_cast < ::xml::exception * >(pclone.m_p), nullptr);
      EXPECT_EQ(pclone->m_countReference, 1);
   }
   // A search that runs to the text's end reads nothing past it.
   for (const std::string strOpen : { "<r>abc", "<r>ab\\", "<abc", "<a x='1", "<a></a" })
   {
      auto pOpen = exact_block(strOpen);
      try
      {
         pdocument->load(::scoped_string(pOpen.get(), (long long) strOpen.size()));
      }
      catch (const ::exception &)
      {
      }
   }
}


TEST(XmlParse, TruncatedOrHostileTextsRaiseCleanly)
{
   for (auto psz : { "<a x='1", "<a", "<!-- open", "<![CDATA[ open", "<?xml version='1.0'", "<!DOCTYPE r [ <!ENTITY e 'v'" })
   {
      try
      {
         auto pdocument = parsed(psz);
         EXPECT_TRUE(pdocument->m_nodea.get_count() <= 1) << psz;
      }
      catch (const ::exception &)
      {
      }
   }
   std::string strDeep;
   for (int i = 0; i < 100'000; i++)
   {
      strDeep += "<a>";
   }
   EXPECT_THROW(parsed(strDeep.c_str()), ::parsing_exception) << "nesting has a limit";
   // The limit to the element: 256 nested ones read, 257 do not.
   auto nested = [](int iCount)
   {
      std::string str;
      for (int i = 0; i < iCount; i++)
      {
         str += "<a>";
      }
      for (int i = 0; i < iCount; i++)
      {
         str += "</a>";
      }
      return str;
   };
   EXPECT_NO_THROW(parsed(nested(256).c_str()));
   EXPECT_THROW(parsed(nested(257).c_str()), ::parsing_exception);
   // A NUL ends the text, inside a type declaration too.
   const char szNul[] = "<!DOCTYPE r [<!ENTITY e 'v'\0]><r/>";
   auto pdocumentNul = ::pointer < ::xml::document >::adopt(new ::xml::document());
   EXPECT_THROW(pdocumentNul->load(::scoped_string(szNul, (long long) sizeof(szNul) - 1)), ::exception);
   // A tag or attribute name that runs to the end of the text.
   for (auto psz : { "<a", "<a x" })
   {
      try
      {
         parsed(psz);
         ADD_FAILURE() << psz << " parsed";
      }
      catch (const ::parsing_exception & exception)
      {
         EXPECT_EQ(std::string(exception.m_strMessage.c_str()).rfind("Not found any character in \"", 0), 0u) << psz << ": " << exception.m_strMessage.c_str();
      }
   }
}


// Past 2 GiB, where the decoder's 32-bit count ends: refused, not cut or emptied.
TEST(XmlParse, ATextPastTheDecodersRangeIsRefused)
{
#if defined(VESTREL_THREAD_LANE)
   GTEST_SKIP() << "one thread and a 2 GiB text: the other lanes check it; the thread checker's shadow of it outgrows a small machine";
#endif
   std::string str;
   str.reserve(2'147'483'700);
   str += "<a>";
   str.append(2'147'483'648, 'x');
   str += "&amp;</a>";
   EXPECT_THROW(parsed(str.c_str()), ::parsing_exception);
}


TEST(XmlParse, PrologCdataAndDoctype)
{
   auto pdocument = parsed("<?xml version=\"1.0\"?><r/>");
   ASSERT_EQ(pdocument->m_nodea.get_count(), 2);
   EXPECT_EQ(pdocument->m_nodea[0]->m_iKind, ::xml::e_node_processing_instruction);
   EXPECT_STREQ(pdocument->m_nodea[0]->m_strName.c_str(), "xml");
   EXPECT_EQ(attribute_of(pdocument->m_nodea[0], "version"), "1.0");
   EXPECT_EQ(pdocument->m_iRootIndex, 1);

   pdocument = parsed("<![CDATA[x<y]]>");
   ASSERT_EQ(pdocument->m_nodea.get_count(), 1);
   EXPECT_EQ(pdocument->m_nodea[0]->m_iKind, ::xml::e_node_cdata);
   EXPECT_STREQ(pdocument->m_nodea[0]->m_strName.c_str(), "#CDATA");
   EXPECT_STREQ(pdocument->m_nodea[0]->m_strValue.c_str(), "x<y");

   for (auto psz : { "<!doctype r><r/>", "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>", "<!DOCTYPE r PUBLIC 'p' \"r.dtd\" ><r/>" })
   {
      pdocument = parsed(psz);
      EXPECT_STREQ(root_of(pdocument)->m_strName.c_str(), "r") << psz;
   }

   pdocument = parsed("<!DOCTYPE r [ <!ENTITY e \"v\"> <!ENTITY f SYSTEM \"u.xml\"> ]><r>&e;</r>");
   ASSERT_EQ(pdocument->m_straEntityName.get_count(), 1);
   EXPECT_STREQ(pdocument->m_straEntityValue[0].c_str(), "v");
   ASSERT_EQ(pdocument->m_straExternalEntityLiteral.get_count(), 1);
   EXPECT_STREQ(pdocument->m_straExternalEntityLiteral[0].c_str(), "u.xml");
   EXPECT_STREQ(root_of(pdocument)->m_strValue.c_str(), "&e;") << "declared entities stay unexpanded";

   pdocument = parsed("<!DOCTYPE r0 [ <!ENTITY e0 \"v\"> ]><r0/>");
   ASSERT_EQ(pdocument->m_straEntityName.get_count(), 1) << "digits, a zero too, go on a name";
   EXPECT_STREQ(pdocument->m_straEntityName[0].c_str(), "e0");
}


TEST(XmlParse, CommentInsideAnElementIsItsChildAndContentGoesOn)
{
   auto pdocument = parsed("<a><!--c--><b/></a>");
   auto proot = root_of(pdocument);
   ASSERT_NE(proot, nullptr);
   ASSERT_EQ(proot->m_nodea.get_count(), 2);
   EXPECT_EQ(proot->m_nodea[0]->m_iKind, ::xml::e_node_comment);
   EXPECT_STREQ(proot->m_nodea[0]->m_strValue.c_str(), "c");
   EXPECT_STREQ(proot->m_nodea[1]->m_strName.c_str(), "b");
   EXPECT_EQ(proot->m_iRootIndex, 1);

   for (const char * psz : { "<a><!--c--></a>", "<a><!--c-->t</a>" })
   {
      pdocument = parsed(psz);
      proot = root_of(pdocument);
      ASSERT_NE(proot, nullptr) << psz;
      ASSERT_EQ(proot->m_nodea.get_count(), 1) << psz << ": the comment ends the element's children";
      EXPECT_EQ(proot->m_nodea[0]->m_iKind, ::xml::e_node_comment) << psz;
   }

   pdocument = parsed("<r/><!-- end -->");
   ASSERT_EQ(pdocument->m_nodea.get_count(), 2);
   EXPECT_STREQ(pdocument->m_nodea[1]->m_strValue.c_str(), " end ");
}


TEST(XmlParse, LoadTwiceKeepsTheSecondTreeAndSiblingsEnd)
{
   auto pdocument = parsed("<a><b/><c/></a>");
   pdocument->load("<z/>");
   ASSERT_EQ(pdocument->m_nodea.get_count(), 1);
   EXPECT_STREQ(root_of(pdocument)->m_strName.c_str(), "z");
   pdocument->load("<a><b/><c/></a>");
   auto proot = root_of(pdocument);
   EXPECT_EQ(proot->child_at(0)->get_next_sibling(), proot->child_at(1));
   EXPECT_EQ(proot->child_at(1)->get_next_sibling(), nullptr);
   EXPECT_EQ(proot->child_at(-1), nullptr);
   EXPECT_EQ(proot->child_at(2), nullptr);
   EXPECT_EQ(proot->find_child("c"), 1);
   EXPECT_EQ(proot->find_child("b", 1), -1) << "the search starts at the index given";
   EXPECT_EQ(proot->find_child("z"), -1);
   pdocument->load("<!-- no element -->");
   EXPECT_EQ(pdocument->m_iRootIndex, -1) << "a text without an element leaves no root";
}


TEST(XmlEntities, DecodesReferencesAndLeavesTheRest)
{
   struct case_t { const char * pszSource; std::string strDecoded; };
   for (auto & c : {
      case_t{ "a&amp;b", "a&b" }, case_t{ "&lt;&gt;&quot;&apos;", "<>\"'" }, case_t{ "&#65;&#x42;&#X43;", "ABC" },
      case_t{ "&#233;", "\xC3\xA9" }, case_t{ "&#x1F600;", "\xF0\x9F\x98\x80" }, case_t{ "&#65", "A" },
      case_t{ "&#;", "" }, case_t{ "&#0;", "" }, case_t{ "&#x110000;", "" }, case_t{ "&#x10FFFF;", "\xF4\x8F\xBF\xBF" }, case_t{ "&amp", "&amp" }, case_t{ "&nbsp;", "&nbsp;" } })
   {
      EXPECT_EQ(decoded(c.pszSource), c.strDecoded) << c.pszSource;
   }
}


TEST(XmlEntities, BufferFormNeverWritesPastItsCapacity)
{
   auto & entities = *::xml::xml::department()->m_pentities;
   struct case_t { const char * pszSource; int iCapacity; std::string strDecoded; };
   for (auto & c : { case_t{ "ab&#x1F600;", 4, "ab" }, case_t{ "ab&#x1F600;", 6, "ab\xF0\x9F\x98\x80" }, case_t{ "abcdef", 3, "abc" }, case_t{ "x", 0, "" } })
   {
      char sz[16];
      std::memset(sz, 'Z', sizeof(sz));
      auto iWritten = entities.decode_entities(c.pszSource, sz, c.iCapacity);
      EXPECT_EQ(std::string(sz, (size_t) iWritten), c.strDecoded) << c.pszSource << " in " << c.iCapacity;
      EXPECT_EQ(sz[iWritten], '\0');
      EXPECT_EQ(sz[c.iCapacity + 1], 'Z') << c.pszSource << ": nothing past the capacity and its NUL";
   }
}


// Past 2 GiB, where the buffer form's count ends: refused, not cut or emptied.
TEST(XmlEntities, ATextPastTheBufferFormsRangeIsRefused)
{
#if defined(VESTREL_THREAD_LANE)
   GTEST_SKIP() << "one thread and a 2 GiB text: the other lanes check it; the thread checker's shadow of it outgrows a small machine";
#endif
   // Reserved whole: growing past 2 GiB would hold two copies at once.
   std::string str;
   str.reserve(2'147'483'660);
   str.append(2'147'483'648, 'x');
   str += "&amp;";
   EXPECT_THROW(decoded(str.c_str()), ::parsing_exception);
}


TEST(XmlOptions, Defaults)
{
   ::xml::parse_info parseinfo;
   EXPECT_FALSE(parseinfo.m_bTrim);
   EXPECT_TRUE(parseinfo.m_bDecode);
   EXPECT_EQ(parseinfo.m_chEscape, '\\');
   EXPECT_FALSE(parseinfo.m_bTolerateMismatchedEndTags);
   ::xml::disp_option dispoption;
   EXPECT_TRUE(dispoption.m_bFirst);
   EXPECT_TRUE(dispoption.m_bSecond);
   EXPECT_EQ(dispoption.m_chQuote, '"');
}


TEST(XmlEditLog, RecordsRenamesByPathAndRefusesOtherDocuments)
{
   auto pdocument = parsed("<r><a/><b/></r>");
   pdocument->m_peditlog = ::pointer < ::xml::edit_log >::adopt(new ::xml::edit_log(pdocument));
   auto proot = root_of(pdocument);
   proot->child_at(1)->set_name("renamed");
   ASSERT_EQ(pdocument->m_peditlog->m_edititema.get_count(), 1);
   auto pitem = pdocument->m_peditlog->m_edititema[0];
   EXPECT_EQ(pitem->m_iKind, ::xml::e_edit_name);
   ASSERT_EQ(pitem->m_iaPath.get_count(), 2);
   EXPECT_EQ(pitem->m_iaPath[0], pdocument->m_iRootIndex);
   EXPECT_EQ(pitem->m_iaPath[1], 1);
   EXPECT_STREQ(pitem->m_strName.c_str(), "renamed");

   pdocument->set_name("top");
   ASSERT_EQ(pdocument->m_peditlog->m_edititema.get_count(), 2);
   EXPECT_EQ(pdocument->m_peditlog->m_edititema[1]->m_iaPath.get_count(), 1);

   auto pdocumentOther = parsed("<o/>");
   try
   {
      pdocument->m_peditlog->record_value_edit(root_of(pdocumentOther));
      ADD_FAILURE() << "a node of another document was recorded";
   }
   catch (const ::exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "unmatched xml document");
   }
   EXPECT_EQ(pdocument->m_peditlog->m_edititema.get_count(), 2);
}


TEST(XmlEditLog, WithoutALogNothingIsRecorded)
{
   auto pdocument = parsed("<r/>");
   root_of(pdocument)->set_value("v");
   EXPECT_STREQ(root_of(pdocument)->m_strValue.c_str(), "v");
   EXPECT_FALSE(pdocument->m_peditlog);
   // Naming a document that holds nothing yet makes its root element first.
   auto pempty = ::pointer < ::xml::document >::adopt(new ::xml::document());
   pempty->set_name("top");
   ASSERT_TRUE(root_of(pempty));
   EXPECT_STREQ(root_of(pempty)->m_strName.c_str(), "top");
   // Naming it again renames that root.
   pempty->set_name("again");
   EXPECT_EQ(pempty->m_nodea.get_count(), 1);
   EXPECT_STREQ(root_of(pempty)->m_strName.c_str(), "again");
}


TEST(XmlEditLog, ValueEditsRecordTheValueByPathAndLeaveTheName)
{
   auto pdocument = parsed("<r><a/><b><c/></b></r>");
   pdocument->m_peditlog = ::pointer < ::xml::edit_log >::adopt(new ::xml::edit_log(pdocument));
   auto pnode = root_of(pdocument)->child_at(1)->child_at(0);
   pnode->set_value("v1");
   pnode->set_value("v2");
   auto & edititema = pdocument->m_peditlog->m_edititema;
   ASSERT_EQ(edititema.get_count(), 2);
   for (int i = 0; i < 2; i++)
   {
      EXPECT_EQ(edititema[i]->m_iKind, ::xml::e_edit_value) << i;
      ASSERT_EQ(edititema[i]->m_iaPath.get_count(), 3) << i;
      EXPECT_EQ(edititema[i]->m_iaPath[0], pdocument->m_iRootIndex);
      EXPECT_EQ(edititema[i]->m_iaPath[1], 1);
      EXPECT_EQ(edititema[i]->m_iaPath[2], 0);
      EXPECT_TRUE(edititema[i]->m_strName.is_empty()) << "a value edit carries no name";
   }
   EXPECT_STREQ(edititema[0]->m_strValue.c_str(), "v1");
   EXPECT_STREQ(edititema[1]->m_strValue.c_str(), "v2") << "each item keeps the value of its own change";
   EXPECT_NE(edititema[0].get(), edititema[1].get());
}


TEST(XmlEditLog, ALogMadeUnderASystemMadeAfterTheDepartmentRecords)
{
   // Started before the system, as it is once per process.
   ASSERT_NE(::xml::xml::department(), nullptr);
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   ASSERT_FALSE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::xml::edit_item >()));
   auto pdocument = parsed("<r><a/></r>");
   pdocument->m_peditlog = ::pointer < ::xml::edit_log >::adopt(new ::xml::edit_log(pdocument));
   root_of(pdocument)->child_at(0)->set_name("renamed");
   ASSERT_EQ(pdocument->m_peditlog->m_edititema.get_count(), 1);
   EXPECT_STREQ(pdocument->m_peditlog->m_edititema[0]->m_strName.c_str(), "renamed");
}


TEST(XmlEditLog, WithoutAFactoryEntryTheChangeStaysAndTheFailureIsNamedAndTraced)
{
   // Made while no system was there to register the entry in.
   auto pdocument = parsed("<r><a/></r>");
   pdocument->m_peditlog = ::pointer < ::xml::edit_log >::adopt(new ::xml::edit_log(pdocument));
   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
   ASSERT_FALSE(psystem->m_pfactoryProcess->has_factory_item(::factory::key_of < ::xml::edit_item >()));
   ::trace_test::trace_target_scope scope;
   auto pnode = root_of(pdocument)->child_at(0);
   try
   {
      pnode->set_value("kept");
      ADD_FAILURE() << "recorded without a factory entry";
   }
   catch (const ::exception & exception)
   {
      EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'xml::edit_item'");
   }
   EXPECT_STREQ(pnode->m_strValue.c_str(), "kept") << "the value is assigned before it is recorded";
   EXPECT_EQ(pdocument->m_peditlog->m_edititema.get_count(), 0) << "no empty slot is left";
   EXPECT_EQ(scope.m_plogger->count_with("No factory for type : 'xml::edit_item'"), 1) << scope.m_plogger->m_straText.size();
}



// A recorded change is shared through counted pointers, never copied: its object base owns
// a lock that a copy would free twice.
static_assert(!std::is_copy_constructible_v < ::xml::edit_item > && !std::is_copy_assignable_v < ::xml::edit_item >);


// Names met again in one text share the first one's copy; past the names a parse keeps,
// every name is still read whole, and a name changed afterwards changes only its node.
TEST(XmlParse, RepeatedNamesShareOneCopyAndEveryNameIsReadWhole)
{
   std::string str = "<list>";
   for (int i = 0; i < 600; i++)
   {
      str += "<item n='" + std::to_string(i) + "'/><name_" + std::to_string(i) + " v='x\\'y &amp; z'>a &lt; b</name_" + std::to_string(i) + ">";
   }
   for (int i = 0; i < 600; i++)
   {
      str += "<name_" + std::to_string(i) + "/>";
   }
   str += "</list>";
   auto pdocument = parsed(str.c_str());
   auto proot = root_of(pdocument);
   ASSERT_NE(proot, nullptr);
   ASSERT_EQ(proot->m_nodea.get_count(), 1800);
   auto pfirst = proot->m_nodea[0].m_p;
   auto psecond = proot->m_nodea[2].m_p;
   EXPECT_STREQ(psecond->m_strName.c_str(), "item");
   EXPECT_EQ(pfirst->m_strName.c_str(), psecond->m_strName.c_str()) << "one copy of a repeated name";
   EXPECT_EQ(pfirst->m_attributea[0].m_strName.c_str(), psecond->m_attributea[0].m_strName.c_str());
   for (int i = 0; i < 600; i++)
   {
      auto pitem = proot->m_nodea[2 * i].m_p;
      auto pnamed = proot->m_nodea[2 * i + 1].m_p;
      ASSERT_EQ(attribute_of(pitem, "n"), std::to_string(i));
      ASSERT_EQ(std::string(pnamed->m_strName.c_str()), "name_" + std::to_string(i));
      ASSERT_EQ(attribute_of(pnamed, "v"), "x'y & z") << "escapes and entities in a value";
      ASSERT_STREQ(pnamed->m_strValue.c_str(), "a < b");
      auto pagain = proot->m_nodea[1200 + i].m_p;
      ASSERT_EQ(std::string(pagain->m_strName.c_str()), "name_" + std::to_string(i));
      if (i < 300)
      {
         ASSERT_EQ(pagain->m_strName.c_str(), pnamed->m_strName.c_str()) << "a name kept early is found after the table filled";
      }
   }
   psecond->set_name("changed");
   EXPECT_STREQ(pfirst->m_strName.c_str(), "item");

   pdocument = parsed("<r><p w='1920' h='1080'>on</p><p w='1920' h='720'>on</p></r>");
   auto pa = root_of(pdocument)->child_at(0);
   auto pb = root_of(pdocument)->child_at(1);
   EXPECT_EQ(pa->attribute("w")->c_str(), pb->attribute("w")->c_str()) << "one copy of a repeated short value";
   EXPECT_EQ(pa->m_strValue.c_str(), pb->m_strValue.c_str());
   EXPECT_STREQ(pb->attribute("h")->c_str(), "720");
   pb->set_attribute("w", "1280");
   pb->set_value("off");
   EXPECT_STREQ(pa->attribute("w")->c_str(), "1920") << "a value changed afterwards changes only its node";
   EXPECT_STREQ(pa->m_strValue.c_str(), "on");
   EXPECT_STREQ(pb->attribute("w")->c_str(), "1280");
}


// A short value read where the text runs on and the same value at the very end of the text
// (fewer bytes left than a word) are one value, held once.
TEST(XmlParse, AShortValueAtTheEndOfTheTextIsTheSameValueAsElsewhere)
{
   for (const char * psz : { "<p v='ab'/><q v='ab", "<p v='abcdefghij'/><q v='abcdefghij", "<p v='1'/><q v='1" })
   {
      auto pdocument = parsed(psz);
      ASSERT_EQ(pdocument->m_nodea.get_count(), 2) << psz;
      auto pp = pdocument->child_at(0);
      auto pq = pdocument->child_at(1);
      ASSERT_EQ(pp->m_attributea.get_count(), 1) << psz;
      ASSERT_EQ(pq->m_attributea.get_count(), 1) << psz;
      EXPECT_STREQ(pp->m_attributea[0].m_strValue.c_str(), pq->m_attributea[0].m_strValue.c_str()) << psz;
      EXPECT_EQ(pp->m_attributea[0].m_strValue.c_str(), pq->m_attributea[0].m_strValue.c_str()) << psz << ": held once";
   }
}


// Long names alike in their first bytes stay apart; a repeated attribute emptied is empty.
TEST(XmlParse, NamesAlikeInTheirFirstBytesAndEmptiedValuesAreReadWhole)
{
   std::string str = "<r>";
   for (int i = 0; i < 300; i++)
   {
      str += "<element_name_" + std::to_string(1000 + i) + " v='value_number_" + std::to_string(1000 + i) + "'/>";
   }
   str += "</r>";
   auto pdocument = parsed(str.c_str());
   auto proot = root_of(pdocument);
   ASSERT_NE(proot, nullptr);
   ASSERT_EQ(proot->m_nodea.get_count(), 300);
   for (int i = 0; i < 300; i++)
   {
      auto pnode = proot->child_at(i);
      ASSERT_EQ(std::string(pnode->m_strName.c_str()), "element_name_" + std::to_string(1000 + i));
      ASSERT_EQ(attribute_of(pnode, "v"), "value_number_" + std::to_string(1000 + i));
   }

   pdocument = parsed("<a x='1' x=''/>");
   EXPECT_EQ(attribute_of(root_of(pdocument), "x"), "");
   EXPECT_EQ(root_of(pdocument)->m_attributea.get_count(), 1);
}


// A parse's nodes and texts share one block of memory: a node kept after its document, and
// a node changed after its parse, still read and grow soundly.
TEST(XmlParse, NodesKeptPastTheirDocumentAndChangedAfterTheParseStaySound)
{
   auto pdocument = parsed("<r><p w='1920' n='a &amp; b'>x &lt; y<!--c--><q/></p><s/></r>");
   ::pointer < ::xml::node > pnode = root_of(pdocument)->child_at(0);
   ::pointer < ::xml::node > pnodeOther = root_of(pdocument)->child_at(1);
   pdocument->load("<z><p w='1'/></z>");
   ::pointer < ::xml::node > pnodeRenamed = root_of(pdocument)->child_at(0);
   pnodeRenamed->set_name("renamed");
   pnodeRenamed->set_value("changed");
   pdocument.release();
   // Past their parent and their document: nothing of either is read, no edit is recorded.
   for (auto pnodeKept : { pnode.m_p, pnodeRenamed.m_p })
   {
      EXPECT_EQ(pnodeKept->m_pdocument, nullptr);
      EXPECT_EQ(pnodeKept->m_pnodeParent, nullptr);
      pnodeKept->set_name(pnodeKept->m_strName);
      pnodeKept->set_value(pnodeKept->m_strValue);
      EXPECT_EQ(pnodeKept->get_next_sibling(), nullptr);
      ::int64_array iaPath;
      pnodeKept->get_index_path(iaPath);
      ASSERT_EQ(iaPath.get_count(), 1);
      EXPECT_EQ(iaPath[0], -1);
   }
   EXPECT_EQ(pnode->child_at(1)->m_pnodeParent, pnode.m_p) << "its own children are still its";
   ASSERT_STREQ(pnode->m_strName.c_str(), "p");
   EXPECT_EQ(attribute_of(pnode, "w"), "1920");
   EXPECT_EQ(attribute_of(pnode, "n"), "a & b");
   EXPECT_STREQ(pnode->m_strValue.c_str(), "x < y");
   ASSERT_EQ(pnode->m_nodea.get_count(), 2);
   EXPECT_STREQ(pnode->child_at(0)->m_strValue.c_str(), "c");
   EXPECT_STREQ(pnode->child_at(1)->m_strName.c_str(), "q");
   EXPECT_STREQ(pnodeOther->m_strName.c_str(), "s");

   ::string strCopy = pnode->m_strName;
   ::string strValueCopy = pnode->get_value();
   for (int i = 0; i < 9; i++)
   {
      pnode->set_attribute(("added" + std::to_string(i)).c_str(), std::to_string(i).c_str());
   }
   pnode->set_attribute("w", "1280");
   EXPECT_EQ(attribute_of(pnode, "w"), "1280");
   EXPECT_EQ(attribute_of(pnode, "added8"), "8");
   pnode.release();
   EXPECT_STREQ(strCopy.c_str(), "p") << "a copy of a parsed text is its own";
   EXPECT_STREQ(strValueCopy.c_str(), "x < y");
   EXPECT_STREQ(pnodeOther->m_strName.c_str(), "s") << "the sibling holds the texts alone now";
   EXPECT_STREQ(pnodeRenamed->m_strName.c_str(), "renamed");
   EXPECT_STREQ(pnodeRenamed->m_strValue.c_str(), "changed");
   EXPECT_EQ(attribute_of(pnodeRenamed, "w"), "1");

   auto pdocumentEdited = parsed("<r><a k='v'/></r>");
   auto pa = root_of(pdocumentEdited)->child_at(0);
   for (int i = 0; i < 9; i++)
   {
      pa->set_attribute(("k" + std::to_string(i)).c_str(), "w");
   }
   ASSERT_EQ(pa->m_attributea.get_count(), 10) << "an attribute block of the parse grows on the heap";
   EXPECT_EQ(attribute_of(pa, "k"), "v");
   EXPECT_EQ(attribute_of(pa, "k8"), "w");
}


namespace
{


   // Elements whose texts name the text they came from and their place in it.
   std::string numbered_elements(const char * pszTag, int iCount)
   {
      std::string str = "<r>";
      for (int i = 0; i < iCount; i++)
      {
         const auto strNumber = std::to_string(i);
         str += "<e i='" + strNumber + "' t='" + pszTag + " attribute number " + strNumber + "'>" + pszTag + " &amp; value " + strNumber + "</e>";
      }
      return str + "</r>";
   }


   void expect_numbered_element(::xml::node * pnode, const char * pszTag, int i)
   {
      const auto strNumber = std::to_string(i);
      EXPECT_STREQ(pnode->m_strName.c_str(), "e");
      EXPECT_EQ(attribute_of(pnode, "i"), strNumber);
      EXPECT_EQ(attribute_of(pnode, "t"), std::string(pszTag) + " attribute number " + strNumber);
      EXPECT_EQ(std::string(pnode->m_strValue.c_str()), std::string(pszTag) + " & value " + strNumber);
   }


} // namespace


// The memory of freed documents serves the next parses, up to a cap; a document's memory held
// by a node kept after it serves no other parse until that node goes.
TEST(XmlParse, FreedDocumentsLendTheirMemoryToLaterParsesUpToACap)
{
   const auto strFirst = numbered_elements("first", 20000);
   const auto strSecond = numbered_elements("second", 20000);
   auto pdocument = parsed(strFirst.c_str());
   ::pointer < ::xml::node > pnodeKept = root_of(pdocument)->child_at(12345);
   pdocument.release();
   const auto iKeptBefore = ::xml::node_arena::kept_bytes();
   pdocument = parsed(strSecond.c_str());
   expect_numbered_element(pnodeKept, "first", 12345);
   expect_numbered_element(root_of(pdocument)->child_at(12345), "second", 12345);
   EXPECT_LE(::xml::node_arena::kept_bytes(), iKeptBefore) << "a held document's memory is not lent";

   [[maybe_unused]] const char * pszKeptValue = pnodeKept->m_strValue.c_str();
   pnodeKept.release();
#if defined(__SANITIZE_ADDRESS__)
   EXPECT_TRUE(__asan_address_is_poisoned(pszKeptValue)) << "a text read after its document went is a fault the sanitizer sees";
#endif
   const auto iKeptFreed = ::xml::node_arena::kept_bytes();
   EXPECT_GT(iKeptFreed, 1ll << 20) << "the freed document's memory is kept";
   pdocument.release();
   const auto iKeptBoth = ::xml::node_arena::kept_bytes();
   EXPECT_GT(iKeptBoth, iKeptFreed) << "the second document's memory too";
   pdocument = parsed(strFirst.c_str());
   EXPECT_LT(::xml::node_arena::kept_bytes(), iKeptBoth) << "the next parse takes it";
   for (int i : { 0, 9999, 19999 })
   {
      expect_numbered_element(root_of(pdocument)->child_at(i), "first", i);
   }

   pdocument.release();
   const auto strLarge = numbered_elements("large", 150000);
   pdocument = parsed(strLarge.c_str());
   expect_numbered_element(root_of(pdocument)->child_at(149999), "large", 149999);
   pdocument.release();
   EXPECT_GT(::xml::node_arena::kept_bytes(), 32ll << 20);
   EXPECT_LE(::xml::node_arena::kept_bytes(), 64ll << 20) << "no more than the cap stays held";
}
