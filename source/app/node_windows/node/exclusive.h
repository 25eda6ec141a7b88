#pragma once


#include "veru/platform/exclusive.h"


class mutex;
class security_attributes;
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


      // The mutex is made through the node, not owned at once, with the attributes given
      // (default security without them).
      exclusive(::veru_windows_common::node * pnode, ::particle * pparticleOwner, const ::scoped_string & scopedstrName, ::security_attributes * psecurityattributes = nullptr);
      ~exclusive() override;


      bool exclusive_fails() override;

      // Taken, and the mutex's owner is an account other than this process's user; false
      // when the owner cannot be read.
      bool held_by_another_account();


   };


} // namespace veru_windows
