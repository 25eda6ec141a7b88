#pragma once


#include "../trace/trace_test_support.h"

#include "veru/exception/exception.h"

#include <gtest/gtest.h>


namespace release_test
{


   // Its destroy fails, so the object outlives its last reference and the test frees it.
   template < typename BASE >
   class undestroyable :
      public BASE
   {
   public:


      int m_iDestroyCalls = 0;


      void destroy() override
      {

         m_iDestroyCalls++;

         throw ::exception(::error_failed, "destroy refused");

      }


   };


   // The one line a release writes when destroying the object threw.
   inline void expect_failed_destroy_trace(const ::trace_test::recording_tracer & tracer)
   {

      ASSERT_EQ(tracer.m_linea.size(), 1u);

      EXPECT_EQ(tracer.m_linea[0].m_iLevel, ::e_trace_level_information);

      EXPECT_EQ(tracer.m_linea[0].m_strText, "exception release pparticle->release() \n");

   }


} // namespace release_test
