#pragma once


#include "veru/message_box/message_box.h"
#include "veru/message_box/reificator.h"
#include "veru/message_box/reified.h"
#include "veru/platform/application.h"

#include <vector>


namespace message_box_test
{


   // Counts how often the box it shows is run.
   class recording_realization :
      public ::reified < ::message_box >
   {
   public:


      int m_iRunCount = 0;


      void protected_run() override
      {

         m_iRunCount++;

      }


   };


   // A context that realizes every box it is asked for and keeps the realizations for the test to read.
   class recording_application :
      public ::platform::application
   {
   public:


      std::vector < ::pointer < recording_realization > > m_realizationa;


      ~recording_application() override
      {

         // The boxes still bound are finalized, which breaks their box-realization cycles.
         for (auto & prealization : m_realizationa)
         {

            if (prealization->m_prealizable)
            {

               prealization->m_prealizable->finalize();

            }

         }

      }


      ::pointer < ::reified < ::message_box > > reify(::realizable < ::message_box > * prealizable) override
      {

         auto prealization = ::pointer < recording_realization >::adopt(new recording_realization());

         prealization->bind(prealizable);

         m_realizationa.push_back(prealization);

         return prealization;

      }


      ::message_box * box(::size_t iIndex)
      {

         return dynamic_cast < ::message_box * >(m_realizationa[iIndex]->m_prealizable.get());

      }


   };


   // Keeps each box it realizes, so that a box let go of is still read.
   class box_keeping_application :
      public recording_application
   {
   public:


      std::vector < ::pointer < ::message_box > > m_messageboxa;


      ::pointer < ::reified < ::message_box > > reify(::realizable < ::message_box > * prealizable) override
      {

         m_messageboxa.push_back(dynamic_cast < ::message_box * >(prealizable));

         return recording_application::reify(prealizable);

      }


   };


} // namespace message_box_test
