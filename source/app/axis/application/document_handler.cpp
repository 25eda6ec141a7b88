#include "axis/application/document_handler.h"

#include "veru/file/path.h"


namespace axis
{


   document_handler::document_handler() = default;


   document_handler::~document_handler() = default;


   bool document_handler::is_ready_to_open_documents()
   {

      return false;

   }


   ::pointer < ::particle > document_handler::open_document_file(const ::file::path &, bool, bool)
   {

      return {};

   }


   void document_handler::document_hook()
   {

   }


} // namespace axis
