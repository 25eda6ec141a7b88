#include "veru/international/locale_schema.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/string_array/string_array.h"
#include "veru/text_table/context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   std::vector < std::string > session_locator_strings(const ::string_array & stra)
   {

      std::vector < std::string > stringa;

      for (auto & str : stra)
      {

         stringa.emplace_back(str.c_str());

      }

      return stringa;

   }


} // namespace


TEST(SessionMatterLocators, TheSessionsExtraPairsComeAfterTheRequestedOnesOnlyWithTheSessionFlag)
{

   auto psession = ::pointer < ::platform::session >::adopt(new ::platform::session());

   psession->process_init();

   auto & localeschema = *psession->text_context()->m_plocaleschema;

   localeschema.m_straLocale.add("fr");
   localeschema.m_straSchema.add("_std");
   localeschema.m_straLocale.add("pt");
   localeschema.m_straSchema.add("br");

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   papplication->m_pparticleContextOwner = psession;

   ::string_array straRoot;

   straRoot.add("app/_matter/main");

   struct flag_case { bool m_bSessionFlag; std::vector < std::string > m_stringa; };

   const flag_case casea[] =
   {
      { false, { "app/_matter/main/map/map", "app/_matter/main/de/_std", "app/_matter/main/en/en", "app/_matter/main/_std/_std", "app/_matter/main/404/404" } },
      { true, { "app/_matter/main/map/map", "app/_matter/main/de/_std", "app/_matter/main/fr/_std", "app/_matter/main/pt/br", "app/_matter/main/en/en", "app/_matter/main/_std/_std", "app/_matter/main/404/404" } },
   };

   for (auto & flagcase : casea)
   {

      papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_session_start, flagcase.m_bSessionFlag);

      ::string_array stra;

      papplication->add_matter_locators(stra, straRoot, "de", "_std");

      EXPECT_EQ(session_locator_strings(stra), flagcase.m_stringa) << flagcase.m_bSessionFlag;

   }

   // A session whose text context is not made yet adds no pairs of its own.
   auto psessionUnstarted = ::pointer < ::platform::session >::adopt(new ::platform::session());

   papplication->m_pparticleContextOwner = psessionUnstarted;

   ::string_array straUnstarted;

   papplication->add_matter_locators(straUnstarted, straRoot, "de", "_std");

   EXPECT_EQ(session_locator_strings(straUnstarted), casea[0].m_stringa);

   papplication->m_pparticleContextOwner = nullptr;

}
