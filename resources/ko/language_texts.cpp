/*
 * Holds the module's Korean texts, with the same error codes as the French ones.
 */
#include "module/language_texts.h"

// The %s and %d belong to the texts and must survive a rewording, as do the spaces that end some
// of them.
const Build_Language_Texts Build_Texts = {
    .module_missing_text = u"%s 파일이 설치되지 않았습니다.",
    .module_missing_caption = u"심각한 AutoCAD 오류입니다.",
    .spool_copies_caption = u"인쇄 스풀 상태 (%d 복사 매수 )",
    .spool_page_label = u"현재 페이지 ",
    .module_errors =
        {
            {-2, u"API 호출 순서 위배 "},
            {-4, u"메모리에 쓰는 도중 오류가 발생 하였습니다."},
            {-5, u"핸들 사용이 올바르지 않습니다."},
            {-10, u"알 수 없는 오류가 발생 하였습니다."},
            {-15, u"스풀러  오류 "},
        },
    .module_error_other = u"기타 오류 ",
    .density_black_label = u"검정",
    .density_color_label = u"컬러",
};
