#include "veru/text_table/translator.h"


namespace text
{


   translator::translator()
   {

   }


   translator::~translator()
   {

   }


} // namespace text
