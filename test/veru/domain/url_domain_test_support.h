#pragma once


#include "veru/factory/factory.h"
#include "veru/nano/nano.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>


namespace domain_test
{


   // The one name this host-name component knows is a Unicode host and its ASCII form.
   class table_idn :
      public ::nano::idn::idn
   {
   public:


      ::string to_ascii(const ::scoped_string & scopedstrHost) override
      {

         return ::string(scopedstrHost) == "b\xC3\xBC" "cher.example" ? ::string("xn--bcher-kva.example") : ::string(scopedstrHost);

      }


      ::string to_unicode(const ::scoped_string & scopedstrHost) override
      {

         return ::string(scopedstrHost) == "xn--bcher-kva" ? ::string("b\xC3\xBC" "cher") : ::string(scopedstrHost);

      }


   };


   class UrlDomainTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());


      void SetUp() override
      {

         m_psystem->m_pfactoryProcess->add_factory_item < table_idn, ::nano::idn::idn >();

      }


   };


} // namespace domain_test
