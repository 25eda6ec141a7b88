#pragma once


#include "veru/object/particle.h"


namespace operating_system
{


   // One end pair of a one-way byte channel, joining a child's standard handle to its parent.
   class pipe :
      virtual public ::particle
   {
   public:


      bool m_bInherit = false;
      bool m_bBlock = false;


      pipe();
      ~pipe() override;


      // Makes the channel; a non-blocking one answers reads at once when nothing waits.
      virtual bool create(bool bBlock, bool bInherit);

      // Keep one end private to this process, so that a child inherits only the other.
      virtual bool not_inherit_read();
      virtual bool not_inherit_write();

      // Everything waiting, in chunks until one comes back short.
      virtual ::string read_all();

      // What the child wrote since the last read, without blocking; empty when nothing.
      virtual ::string read();

      // The text up to its first NUL; true when all of it went in.
      virtual bool write(const ::scoped_string & scopedstr);


   };


} // namespace operating_system
