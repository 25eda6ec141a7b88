#include "veru/file/translatable.h"
#include "veru/exception/interface_only.h"


namespace file
{


   memsize translatable::translate(memsize, ::file::enum_seek)
   {

      throw ::interface_only();

   }


   memsize translatable::get_position()
   {

      throw ::interface_only();

   }


   bool translatable::is_translatable()
   {

      return true;

   }


   memsize translatable::seek(memsize iOffset)
   {

      return translate(iOffset, ::file::seek_begin);

   }


   memsize translatable::seek_from_current(memsize iOffset)
   {

      return translate(iOffset, ::file::seek_current);

   }


   memsize translatable::seek_backward(memsize iOffset)
   {

      return translate(-iOffset, ::file::seek_current);

   }


   memsize translatable::seek_to_begin()
   {

      return seek(0);

   }


   memsize translatable::seek_to_end()
   {

      return translate(0, ::file::seek_end);

   }


   memsize translatable::seek_from_end(memsize iOffset)
   {

      return translate(iOffset, ::file::seek_end);

   }


} // namespace file
