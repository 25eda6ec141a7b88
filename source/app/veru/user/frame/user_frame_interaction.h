#pragma once


#include "veru/geometry/size_type.h"
#include "veru/string_array/string_array.h"
#include "veru/user/interaction/box.h"
#include "veru/user/frame/frame_interaction.h"


class task_pool;


namespace user
{


   // The framework's frame window: a box that creates the native host of a top-level element,
   // carries a named colour schema, answers the close requests of a whole application window
   // and shows itself the first time through initial_frame_display.
   class frame_interaction :
      virtual public ::user::box,
      virtual public ::veru::user::frame_interaction
   {
   public:


      unsigned char m_flagsFrame = 0;
      ::pointer < ::windowing::icon > m_picon;
      // Schema 0 ("LightBlue") until one is set: drawing reads it before any set_schema.
      int m_iSchema = 0;
      ::string m_strSchema;
      ::string m_strFrameText;
      ::size_i32 m_sizeMinimum{};
      bool m_bFrameOption1 = true;
      bool m_bFrameOption2 = true;
      ::string_array m_straFrame1;
      ::string_array m_straFrame2;
      ::string_array m_straFrame3;
      ::pointer < ::task_pool > m_ptaskpool;


      frame_interaction();
      ~frame_interaction() override;


      // The kept icon; else one made over the native window's icon handle, when it has one.
      ::windowing::icon * get_icon() override;
      virtual void set_frame_text(const ::string & strText);
      virtual ::string get_frame_text();
      virtual bool is_translucid_schema(int iSchema);
      virtual int get_schema_id(const ::string & strSchema);
      // The appearance's style for the frame's schema; 0 without an appearance.
      virtual long long get_schema_style();
      virtual void set_schema(const ::string & strSchema);
      virtual void set_schema_id(int iSchema);
      virtual void on_appearance_topic();
      virtual int get_default_frame_value();
      virtual void restore_frame_display_and_layout();
      virtual void initial_frame_display();
      // The frame's own minimum when both sides are positive, 8 x 8 while minimal, else the
      // windowing's default of 300 x 300.
      virtual ::size_i32 get_window_minimum_size();
      // Sets the minimize, maximize and size bits of the base frame's flags.
      virtual void set_frame_style_bits();
      // The frame's named timer tasks, made on first request and kept while the frame lives.
      virtual ::task_pool * get_task_pool();

      bool is_frame_window() override;
      void install_message_routing(::channel * pchannel) override;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      // Whether the native host has caption and border; a window covering a monitor has none.
      virtual bool has_native_frame();
      // Throws with status -2 when the window already exists; nothing is created then.
      void create_window() override;
      // Also when the sketch size is not the design size yet.
      bool should_perform_layout() override;

      // Re-parenting: the box decides whether the frame may move; a frame becoming a top-level
      // window is saved again, restores its record when asked (flag bit 17) and makes its own
      // native window when it is created, not before.
      bool may_set_parent(::user::interaction * puserinteractionParent) override;
      // The application's window list lets the frame go; it is listed again once it has a
      // window of its own.
      void on_before_change_parent() override;
      // A frame with a parent is no top-level frame of its application.
      void on_after_set_parent() override;
      void on_detach_from_parent() override;
      void on_before_become_top_level() override;

      // The native window's key path: the held modifiers come with the key.
      bool on_message_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText) override;

      void on_try_close_application(::message::message * pmessage);
      void on_frame_key_down(::message::message * pmessage);


   protected:


      // Command and Q on a top-level frame post the close to itself.
      bool close_on_command_q(long long iKey, bool bCommandDown);


   };


} // namespace user
