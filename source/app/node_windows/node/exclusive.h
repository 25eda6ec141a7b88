#pragma once


#include "veru/platform/exclusive.h"


class mutex;
namespace veru_windows_common { class node; }


namespace veru_windows
{


   // A named mutex of the session held for the guard's life: taken when another holder made
   // it first.
   class exclusive :
      virtual public ::veru::exclusive
   {
   public:


      ::pointer < ::mutex > m_pmutex;


      // The mutex is made through the node, not owned at once, with default security.
      exclusive(::veru_windows_common::node * pnode, ::particle * pparticleOwner, const ::scoped_string & scopedstrName);
      ~exclusive() override;


      bool exclusive_fails() override;


   };


} // namespace veru_windows
