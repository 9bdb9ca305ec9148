/*
 * Runs the array page's paste. The page's settings are copied into an ArrayParams. Then, inside
 * one snapshot edit, the page is closed and copies are laid out from the document's clipboard with
 * sounds muted. The edit's finish is told whether the geometry call refused. The page's X/Y centre
 * takes back whatever that call left in the params.
 */
#include "editing/ArrayPaste.h"

#include "base/MessageNumbers.h"
#include "editor/Editor.h"
#include "editor/PageStack.h"
#include "editor/Sound.h"
#include "geometry/ArrayTool.h"
#include "map/MapEdit.h"

namespace korvel {

void arrayPasteTool(ArrayToolState& s, Document& doc, AppState& app, SoundState& sound,
                    Settings& settings, Random& random) {
    ArrayParams p;
    p.pattern = ArrayPattern(s.arrayPattern);
    p.copyCount = s.arrayCopyCount;
    // Only as many steps as both arrays hold are copied, so a size mismatch truncates rather than
    // overruns either array.
    for (size_t i = 0; i < p.steps.size() && i < s.arraySteps.size(); ++i)
        p.steps[i] = s.arraySteps[i];
    p.centerX = s.arrayCenterX;
    p.centerY = s.arrayCenterY;
    p.centerZ = s.arrayCenterZ;
    p.check = s.arrayCheck;
    p.radioA = s.arrayRadioA;
    p.radioB = s.arrayRadioB;
    p.rotationStep = s.arrayRotationStep;
    p.option1 = s.arrayOption1;
    p.option2 = s.arrayOption2;
    p.option3 = s.arrayOption3;
    p.option4 = s.arrayOption4;
    p.option5 = s.arrayOption5;
    p.option6 = s.arrayOption6;
    p.option7 = s.arrayOption7;
    p.paramA = s.arrayParamA;
    p.paramB = s.arrayParamB;
    p.paramC = s.arrayParamC;
    p.paramD = s.arrayParamD;
    p.angleCenter = s.arrayAngleCenter;
    p.angleRange = s.arrayAngleRange;
    {
        MapEdit edit(doc, EditUndo::Snapshot);
        edit.setCaption(kMsgArrayCaption);
        edit.carryFaultsOf(doc.clipboard);
        popPage(app);
        ArrayResult r;
        {
            MuteBracket mute(sound, settings);
            r = arrayPasteTool(edit.map(), doc.clipboard, edit.events(), p, random);
        }
        // The centre below is written back to the page whether or not the call refused.
        edit.finish(!r.refused);
    }
    s.arrayCenterX = p.centerX;
    s.arrayCenterY = p.centerY;
    doc.events().playCue("command");
}

}  // namespace korvel
