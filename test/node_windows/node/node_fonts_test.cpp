#include "node_windows/node/node.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_family.h"

#include <gtest/gtest.h>


namespace
{


   // Publishes the node for the fonts' stock families, restoring the earlier one after.
   class published_node
   {
   public:

      ::platform::node * m_pnodePrevious = ::platform::system_node();

      explicit published_node(::platform::node * pnode) { ::platform::set_system_node(pnode); }
      ~published_node() { ::platform::set_system_node(m_pnodePrevious); }

   };


} // namespace


TEST(NodeWindowsFonts, StockKindsHaveThisSystemsFamiliesAndEveryOtherKindHelvetica)
{
   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());
   struct case_t { int iKind; const char * pszFamily; };
   const case_t cases[] = {
      { 3, "Arial" }, { 4, "Segoe UI" }, { 5, "Geneva" }, { 6, "Tahoma" }, { 7, "Times New Roman" },
      { 8, "Helvetica" }, { 9, "Palatino Linotype" }, { 10, "Georgia" }, { 11, "Courier New" },
      { 14, "Lucida Console" }, { 0, "Helvetica" }, { 1, "Helvetica" }, { 12, "Helvetica" }, { -3, "Helvetica" },
   };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(pnode->font_name(c.iKind).c_str(), c.pszFamily) << c.iKind;
   }
}


TEST(NodeWindowsFonts, AFontsStockFamilyIsNamedByTheNodeAndANamedOneByItsName)
{
   auto pnode = ::pointer < ::node_windows::node >::adopt(new ::node_windows::node());
   published_node published(pnode.get());
   ::write_text::font font;
   ASSERT_TRUE(font.m_pfontfamily);
   EXPECT_EQ(font.m_pfontfamily->m_iKind, 1);
   EXPECT_STREQ(font.family_name().c_str(), "Helvetica") << "stock 1 is outside this system's table";
   auto pfamily = ::pointer < ::write_text::font_family >::adopt(new ::write_text::font_family(14));
   pfamily->m_strFileKey = "key";
   EXPECT_STREQ(pfamily->name().c_str(), "Lucida Console");
   ::pointer < ::write_text::font_family > pclone = pfamily->clone();
   ASSERT_TRUE(pclone);
   EXPECT_NE(pclone.get(), pfamily.get());
   EXPECT_EQ(pclone->m_iKind, 14);
   EXPECT_TRUE(pclone->m_strFileKey.is_empty()) << "a clone carries no file key";
   font.m_pfontfamily = pfamily;
   ::write_text::font fontCopy;
   fontCopy = font;
   EXPECT_STREQ(fontCopy.family_name().c_str(), "Lucida Console") << "assignment clones a stock family";
   font.set_family_name("DejaVu Sans");
   EXPECT_EQ(font.m_pfontfamily->m_iKind, 2);
   EXPECT_STREQ(font.family_name().c_str(), "DejaVu Sans");
}
