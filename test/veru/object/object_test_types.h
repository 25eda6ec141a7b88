#pragma once


#include "veru/object/particle.h"
#include "veru/platform/application.h"


// A framework object that reports its own destruction.
class widget :
   virtual public ::particle
{
public:


   bool * m_pbDestroyed = nullptr;
   int m_iOnInitialize = 0;


   widget() = default;
   explicit widget(bool * pbDestroyed) : m_pbDestroyed(pbDestroyed) {}
   ~widget() override { if (m_pbDestroyed) *m_pbDestroyed = true; }


   void on_initialize(long long, long long, long long) override { m_iOnInitialize++; }


};


struct point :
   virtual public ::particle
{
};


namespace test_area
{


   class gadget :
      virtual public ::particle
   {
   };


} // namespace test_area


// An application that is its own context, as the application chain makes them.
class test_application :
   virtual public ::platform::application
{
public:


   test_application() { m_pcontext = this; }


};
