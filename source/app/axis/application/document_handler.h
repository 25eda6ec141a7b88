#pragma once


#include "veru/object/object.h"


namespace file { class path; }


namespace axis
{


   // What the application's context opens its documents through.
   class document_handler :
      virtual public ::object
   {
   public:


      document_handler();
      ~document_handler() override;


      // Whether it can open documents now; false here.
      virtual bool is_ready_to_open_documents();
      // The document opened from the path; null here.
      virtual ::pointer < ::particle > open_document_file(const ::file::path & path, bool bAddToRecent, bool bMakeVisible);
      // The application's document hook, handed on; nothing here.
      virtual void document_hook();


   };


} // namespace axis
