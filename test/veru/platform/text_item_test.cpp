#include "veru/object/object.h"
#include "veru/platform/application.h"
#include "veru/platform/text_item.h"

#include <gtest/gtest.h>


namespace
{


   // A context whose texts show they came from it.
   class translating_application :
      public ::platform::application
   {
   public:


      int m_iFilled = 0;


      void fill_text_item(::text_item * ptextitem, ::particle * pparticleOwner) override
      {

         m_iFilled++;

         ptextitem->m_str = "translated";

      }


   };


} // namespace


TEST(TextItem, WithoutOwnerTheTextIsTheAtomTextPastSchemeAndTwoLeadingParts)
{

   struct case_t { const char * pszAtom; const char * pszText; };

   const case_t cases[] = { { "a://h/s/rest", "rest" }, { "a:///abs", "/abs" }, { "a://h/rest", "rest" }, { "a://host", "host" }, { "plain/text", "plain/text" } };

   for (const auto & c : cases)
   {

      ::text_holder textholder(new ::text_item(nullptr, ::atom(c.pszAtom)));

      ::string str;

      EXPECT_STREQ(textholder.get_text(str).c_str(), c.pszText) << c.pszAtom;

   }

}


TEST(TextItem, NoItemGivesTheEmptyTextAndNoClone)
{

   ::text_holder textholder;

   ::string str("left over");

   EXPECT_TRUE(textholder.get_text(str).is_empty());

   EXPECT_EQ(textholder.clone(), nullptr);

   textholder.destroy();

   EXPECT_FALSE(textholder.is_set());

}


TEST(TextItem, ObjectAsksItsContextOnceUntilTheItemIsDirtyAgain)
{

   auto papplication = ::pointer < translating_application >::adopt(new translating_application());

   auto pobject = ::pointer < ::object >::adopt(new ::object());

   ::text_holder textholderNone;

   EXPECT_FALSE(pobject->text_of(textholderNone, ::atom("a://h/s/rest")).is_set()) << "no context";

   pobject->m_pcontext = papplication.m_p;

   // An application is its own context.
   papplication->m_pcontext = papplication.m_p;

   ::text_holder textholder;

   pobject->text_of(textholder, ::atom("a://h/s/rest"));

   ASSERT_TRUE(textholder.is_set());

   EXPECT_EQ(textholder.m_ptextitem->m_pparticleOwner, static_cast < ::particle * >(papplication.m_p));

   ::string str;

   EXPECT_STREQ(textholder.get_text(str).c_str(), "translated");

   textholder.get_text(str);

   EXPECT_EQ(papplication->m_iFilled, 1);

   ::text_holder textholderClone(textholder.clone());

   ASSERT_TRUE(textholderClone.is_set());

   EXPECT_TRUE(textholderClone.m_ptextitem->m_bDirty);

   EXPECT_STREQ(textholderClone.m_ptextitem->m_str.c_str(), "translated");

   pobject->m_pcontext = nullptr;

}
