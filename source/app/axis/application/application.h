#pragma once


#include "apex/account/interactive.h"
#include "aura/application/application.h"
#include "axis/user/form_handler.h"


namespace simpledb { class server; }
namespace geo { class geo; }
namespace axis { class document_handler; }
namespace user { class interaction; }
namespace file { class path; }


namespace axis
{


   // The top layer of the application chain: the application's data database (its key/value
   // store in "app.sqlite" in the roaming application-data folder of its data id), the control
   // types by id prefix, and the "app://" data address.
   class application :
      virtual public ::aura::application,
      virtual public ::account::interactive,
      virtual public ::axis::form_handler
   {
   public:


      // Both on: init1 opens the data database.
      bool m_bDataDatabase = true;
      bool m_bDataDatabaseLocal = true;
      ::pointer < ::simpledb::server > m_psimpledbserver;
      // The application is its own context: its documents open through this.
      ::pointer < ::axis::document_handler > m_pdocumenthandler;


      application();
      ~application() override;


      // The apex step, then the store's server, not yet opened.
      void process_init() override;
      // The data database; any failure leaves the application without one.
      void init1() override;
      // The aura layer's end, then the data database closed.
      void term_application() override;
      // The store writes what it still holds and is let go first.
      void process_term() override;
      // Finalises and lets go of the store's server; nothing when there is none.
      void close_data_database();

      // The apex items, then the session of this layer for "platform::session" and this
      // layer's system.
      void register_factory_items() override;
      // This layer's system for "platform::system", under the factory's lock.
      virtual void register_system_factory();
      // Whether the application is the system or the session: its data database is then
      // "system.sqlite" or "session.sqlite", else "app.sqlite".
      virtual bool is_system();
      virtual bool is_session();
      virtual ::string data_database_file_name();
      // The language map's text when it has a non-empty one, else the text itself.
      virtual ::string translate_text(const ::scoped_string & scopedstrText);
      // A normal push button, not yet created as a window.
      virtual ::pointer < ::user::interaction > create_default_button();
      // Through the document handler; null without one.
      virtual ::pointer < ::particle > open_document(const ::file::path & path, bool bAddToRecent, bool bMakeVisible);
      virtual ::pointer < ::particle > open_document_visible(const ::file::path & path);
      virtual ::pointer < ::particle > open_document_hidden(const ::file::path & path);
      // Handed to the document handler; nothing without one.
      virtual void document_hook();
      // An empty visible document when the handler is ready; false else.
      bool open_new_document() override;
      // The routing on the application's channel and its thread's run; an escaping exception
      // is handled and its status kept as the result; then the finalised event. False when
      // signalling it failed.
      virtual bool run_application();
      void run_application_thread() override;

      // The field array, the row and the row array of a result set.
      void register_result_set_factory_items();
      // Made once, by whichever of the two steps comes first.
      void defer_create_data_server();
      virtual ::database::server * get_database_server();
      virtual ::simpledb::server * get_simpledb_server();
      virtual ::string data_address();
      // A new geographic department owned by the application.
      virtual ::pointer < ::geo::geo > create_geo();
      // The control class by the id's prefix (ASCII case ignored), its type into iControlType.
      virtual ::atom control_type_from_id(const ::atom & atom, int & iControlType);


   protected:


      // False when the finalised event could not be set.
      bool signal_finalized();


   };


} // namespace axis
