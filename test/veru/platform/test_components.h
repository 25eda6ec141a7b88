#pragma once


#include "veru/object/particle.h"


// What the native lane's registration list holds: test components only (the back-ends are Windows code).
namespace factory_test
{


   class node_interface :
      virtual public ::particle
   {
   };


   class windows_node :
      public ::factory_test::node_interface
   {
   };


   // Which of the two registrations named "duplicate_component" ran last.
   extern int g_iDuplicateCalls;


} // namespace factory_test
