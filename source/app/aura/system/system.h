#pragma once


#include "aqua/system/system.h"
#include "veru/collection/pair_map.h"

#include <initializer_list>


namespace draw2d { class draw2d; }
namespace image { class imaging; }
namespace write_text { class write_text; }
namespace apex { class savings; }
namespace hardware { class devices; }
namespace user { class activation_token; }
namespace aura { class user_layer_hook; }
class property;
class property_set;


namespace aura
{


   // The aura link of the system chain: its one-time initialisation (trace categories, the
   // trigonometric tables, the icon's factory item), the choice of the drawing, imaging, node,
   // operating-ambient and windowing back-ends among the registered components, its library
   // mapping and data-URL packing.
   class system :
      virtual public ::aqua::system
   {
   public:


      // The application flag pair that asks for imaging (and text output).
      static constexpr int e_byte_imaging = 22;


      ::pointer < ::factory::factory > m_pfactoryDraw2d;
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::hardware::devices > m_pdevices;
      bool m_bOperatingAmbientExchanged = false;
      bool m_bWindowingExchanged = false;
      // Told when a user layer ends; none unless one is stored.
      ::pointer < ::aura::user_layer_hook > m_puserlayerhook;


      system();
      ~system() override;


      // The lower layers' initialisation (which enables "windowing" and disables "prodevian"),
      // then the tables filled and image::icon registered (replacing what its entry held).
      void on_initialize(long long iA, long long iB, long long iC) override;

      // "wallpaper_transform" in any letter case has its aura library; any other name the apex mapping.
      ::string library_of_factory_type(const ::scoped_string & scopedstrType) override;

      // The base64 payloads of "data:" URLs move into the map under "%pack<n>%" keys, counted on
      // from the map's entries; a "data:" right after a letter or a digit ends the packing.
      virtual void pack_data_urls(::pair_map < ::string, ::string > & map, ::string & strText);

      // Adds to session 0's savings 2, 8 and 32 for "save_processing", "save_blur_back" and
      // "save_transparent_back" among the system's properties, whatever their values.
      virtual void apply_save_options();
      // Session 0's applications in order, until one handles it.
      virtual bool handle_command(const ::atom & atomCommand, ::user::activation_token * pactivationtoken);

      // The optional aqua component, made from its library on first request, and its object.
      // Without the library the factory's exception passes and nothing is kept.
      virtual ::particle * optional_aqua_component();
      // Null until the component is made.
      virtual ::particle * optional_aqua_component_object();

      // The property of the key unless absent or of kind new, null or no rank.
      static ::property * find_counting_property(::property_set & set, const char * pszKey);

      // A built-in component's factory; null (traced) when none has the name: the names come
      // from files and properties and only ever select among the built-in components.
      virtual ::factory::factory * backend_component_factory(const ::scoped_string & scopedstrComponent, const ::scoped_string & scopedstrImplementation);

      // "system/draw2d.txt", then "<app id>/draw2d.txt" under the roaming folder (each trimmed
      // of blanks and line ends), then "gdiplus".
      virtual ::string draw2d_implementation_name();
      // The "draw2d" property, the configured name, then the fall-backs; a name without a
      // component goes on to the next. Throws "No draw2d plugin available" when none is left.
      virtual ::factory::factory * draw2d_factory();
      virtual ::string default_imaging_implementation_name();
      // As draw2d_factory for the trimmed "imaging" property; "No imaging pluging available!!.".
      virtual ::factory::factory * imaging_factory();
      // The drawing back-end merged, the imaging one when the application asks for it, then
      // the drawing department made.
      virtual void initialize_draw2d();
      // Made on first use.
      ::draw2d::draw2d * draw2d();

      // The node component merged; null (and traced) when it has no factory.
      virtual ::factory::factory * node_factory_exchange();
      // Each merges its component once.
      virtual void operating_ambient_factory_exchange();
      virtual void windowing_factory_exchange();

      // Made on first use, only when the application asks for imaging; null otherwise.
      ::image::imaging * imaging() override;
      virtual void create_imaging();
      // The drawing department's text output; without the imaging switch none is made.
      virtual ::write_text::write_text * write_text();
      // The drawing department's second hook, then the task tool item registered.
      virtual void register_draw2d_tools();
      // Made when the system holds none.
      // Session 0's host element shown full screen, laid out again and redrawn.
      virtual void display_host_full_screen();
      virtual void create_history();
      virtual void release_history();
      // The text-output topic (kind 1, id 1048718) goes to the text output; others are left alone.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // Null until defer_create_devices.
      ::hardware::devices * devices() override;
      // Every kind shares the one service.
      void prepare_devices(::hardware::enum_device edevice) override;
      // The device service from the factory (the windowing back-end registers it), made once.
      virtual void defer_create_devices();

      // The drawing department's termination hook (what it throws is dropped), then the
      // lower layers' end.
      void finalize_system_layers() override;

      // The drawing department and the device service finalised and let go, then the
      // platform's services.
      void release_services() override;


   protected:


      void add_save_options(::apex::savings * psavings);
      // The application's imaging switch is set and on.
      bool is_imaging_asked();
      // Null when the component has no factory or is not built in.
      ::factory::factory * registered_backend_factory(const char * pszComponent, const ::string & strName);
      // The property's component, else the name's, else the first fall-back's that differs from the name.
      ::factory::factory * first_backend_factory(const char * pszComponent, const ::string & strProperty, const ::string & strName, std::initializer_list < const char * > fallbacks);


   };


} // namespace aura
