#include "veru/operating_system/pipe.h"

#include "veru/exception/interface_only.h"
#include "veru/string/string.h"


namespace operating_system
{


   pipe::pipe() = default;


   pipe::~pipe() = default;


   bool pipe::create(bool bBlock, bool bInherit)
   {

      m_bBlock = bBlock;

      m_bInherit = bInherit;

      return true;

   }


   bool pipe::not_inherit_read()
   {

      return true;

   }


   bool pipe::not_inherit_write()
   {

      return true;

   }


   ::string pipe::read_all()
   {

      return {};

   }


   ::string pipe::read()
   {

      throw ::interface_only();

   }


   bool pipe::write(const ::scoped_string &)
   {

      return false;

   }


} // namespace operating_system
