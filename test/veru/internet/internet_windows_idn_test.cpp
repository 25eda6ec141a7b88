#if defined(_WIN32)

#include "veru/factory/factory.h"
#include "veru/internet/internet.h"
#include "veru/platform/system.h"
#include "veru_windows_common/international/idn.h"

#include <gtest/gtest.h>


// The department reaches the system's host-name component: here the Windows one.
TEST(InternetIdn, NamesConvertThroughTheSystemsComponent)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < ::windows_common::nano::idn::idn, ::nano::idn::idn >();

   auto pinternet = ::pointer < ::internet::internet >::adopt(new ::internet::internet());

   auto pidn = ::pointer < ::windows_common::nano::idn::idn >::adopt(new ::windows_common::nano::idn::idn());

   auto strExpected = pidn->to_ascii("b\xC3\xBC" "cher.de");

   EXPECT_STREQ(pinternet->idn_to_ascii("b\xC3\xBC" "cher.de").c_str(), strExpected.c_str());

   if (strExpected.is_empty())
   {

      GTEST_SKIP() << "IdnToAscii with IDN_RAW_PUNYCODE is refused here";

   }

   EXPECT_STREQ(strExpected.c_str(), "xn--bcher-kva.de");
   EXPECT_STREQ(pinternet->idn_to_unicode("xn--bcher-kva.de").c_str(), "b\xC3\xBC" "cher.de");

}


#endif
