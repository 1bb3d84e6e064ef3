/*
 * Holds the module's French texts in one constant. The Korean texts define the same name, so a
 * build takes one of the two.
 */
#include "module/language_texts.h"

// Designated initializers must keep the order in which the members are declared.
const Build_Language_Texts Build_Texts = {
    .module_missing_text = u"%s n'a pas été installé.",
    .module_missing_caption = u"Erreur AutoCAD grave",
    .spool_copies_caption = u"Etat du spoule d'impression (%d Copies)",
    .spool_page_label = u"Page actuelle",
    .module_errors =
        {
            {-2, u"Violation de la procédure d'appel API"},
            {-4, u"Echec lors de l'écriture en mémoire"},
            {-5, u"Manipulation incorrecte"},
            {-10, u"Une erreur s'est produite. La cause ne peut pas être identifiée"},
            {-15, u"Erreur du spouleur"},
        },
    .module_error_other = u"Autre erreur",
    .density_black_label = u"Noir",
    .density_color_label = u"Couleur",
};
